// Adverts in the packaged game, on the scripted network: what is asked of the network and when,
// what the player sees of it (the video buttons, the level's clock) and what the rewards pay.
#include "engine/data/SettingsStore.h"
#include "engine/input/KeyCodes.h"
#include "engine/platform/ads/ScriptedAdvertProvider.h"
#include "game/ads/AdsScr.h"
#include "game/ads/OwnAdvertProvider.h"
#include "game/heroes/HeroScr.h"
#include "game/toolkit/UniScrs.h"
#include "tests/game/levels/PlayedLevelWorld.h"

#include <memory>
#include <string>
#include <vector>

namespace holdout {
namespace {

using Kind = engine::ScriptedAdvertProvider::Request::Kind;
using engine::ScriptedAdvertProvider;

class Adverts : public test::PlayedLevelWorld {
protected:
    void StartWithNetwork() {
        advertNetwork = network;
        StartRun();
    }
    void PlayFirstLevelWithNetwork() {
        advertNetwork = network;
        PlayFirstLevel();
    }
    AdsScr& ads() { return *Object("GeneralObj").GetComponent<AdsScr>(); }
    double Now() const { return world->time().time; }
    std::vector<double> Times(Kind kind) const {
        std::vector<double> times;
        for (const auto& request : network->requests())
            if (request.kind == kind) times.push_back(request.time);
        return times;
    }
    size_t Count(Kind kind) const { return Times(kind).size(); }
    std::vector<std::string> Units(Kind kind) const {
        std::vector<std::string> units;
        for (const auto& request : network->requests())
            if (request.kind == kind) units.push_back(request.unit);
        return units;
    }
    void KillHeroes() {
        for (engine::GameObject* hero : world->FindGameObjectsWithTag("Heroes"))
            hero->GetComponent<HeroScr>()->Hp = 0;
    }
    bool ContinueShown() {
        engine::GameObject* button = world->Find("ContinueBt");
        return button && button->activeInHierarchy();
    }

    std::shared_ptr<ScriptedAdvertProvider> network = std::make_shared<ScriptedAdvertProvider>();
};

void ExpectTimes(const std::vector<double>& got, const std::vector<double>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], expected[k], 0.05) << "request " << k;
}

// Each failure asks again after the kind's delay (3 s interstitial, 2 s rewarded), with no limit;
// a load that never answers is never asked again. Nothing shows, and the level plays on.
TEST_F(Adverts, ANetworkThatFailsIsAskedAgainAfterEachFailureAndTheGamePlaysOn) {
    struct Case {
        const char* script;
        std::vector<double> interstitials, rewarded; // request times over the first 11 s
    };
    const Case cases[] = {
        {"fail-load", {3, 6.5, 10}, {2, 4.5, 7, 9.5}},
        {"no-answer", {3}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        network = std::make_shared<ScriptedAdvertProvider>(*ScriptedAdvertProvider::FromScript(c.script));
        PlayFirstLevelWithNetwork();
        ads().IsDebug = true;
        RunUntil([&] { return Now() >= 11; }, 12);
        ExpectTimes(Times(Kind::LoadInterstitial), c.interstitials);
        ExpectTimes(Times(Kind::LoadRewarded), c.rewarded);
        EXPECT_FALSE(ads().IsInterLoaded);
        EXPECT_FALSE(ads().IsRewardLoaded);
        EXPECT_TRUE(LogMentions("AdsScr: LoadInter")) << "IsDebug logs each step";
        ASSERT_TRUE(RunUntil([&] { return manager().CurrentWave == 2; }, 60)) << "the first wave is cleared";
        EXPECT_EQ(Count(Kind::ShowInterstitial), 0u);
        EXPECT_FALSE(world->levelClockHeld());
    }
}

// A damaged settings file is said once at start-up, naming the file; adverts stay off and the game
// plays on.
TEST_F(Adverts, ADamagedSettingsFileKeepsAdvertsOffAndTheGamePlaysOn) {
    Write("adverts.json", R"({"provider": "own", "sdkKey": "too-short"})");
    PlayFirstLevelWithNetwork();
    ASSERT_TRUE(RunUntil([&] { return manager().CurrentWave == 2; }, 60)) << "the first wave is cleared";
    EXPECT_TRUE(network->requests().empty());
    EXPECT_FALSE(ads().provider());
    int said = 0;
    for (const auto& entry : engine::Log::Recent())
        if (entry.text.find("adverts.json") != std::string::npos) ++said;
    EXPECT_EQ(said, 1);
}

// In two-device play the other device plays on, so an advert here holds nothing, as a pause does not.
TEST_F(Adverts, InTwoDevicePlayAnInterstitialHoldsNothing) {
    network->showFor = 2;
    PlayFirstLevelWithNetwork();
    controller().isMultiplayer = controller().isServer = true; // this device hosts
    ASSERT_TRUE(RunUntil([&] { return Count(Kind::ShowInterstitial) == 1; }, 60));
    Frames(1);
    EXPECT_FALSE(world->levelClockHeld());
    const double levelTime = world->time().levelTime;
    Frames(60);
    EXPECT_GT(world->time().levelTime, levelTime);
}

// The end of a wave shows the interstitial; while it covers the level, the level's clock holds
// (the countdown to the next wave with it); after it the two new loads come 3 s after the
// displayed event and 3 s after the hidden one.
TEST_F(Adverts, AnInterstitialBetweenWavesHoldsTheLevelAndIsFollowedByTwoLoads) {
    network->showFor = 2;
    PlayFirstLevelWithNetwork();
    ASSERT_TRUE(RunUntil([&] { return Count(Kind::ShowInterstitial) == 1; }, 60));
    EXPECT_EQ(manager().CurrentWave, 2);
    EXPECT_GT(manager().TimeToWave, 0);
    EXPECT_EQ(Units(Kind::ShowInterstitial), std::vector<std::string>{"holdout-between-waves"});
    const double shown = Now();
    Frames(1);
    EXPECT_FALSE(ads().IsInterLoaded);
    EXPECT_TRUE(world->levelClockHeld());
    const int countdown = manager().TimeToWave;
    const double levelTime = world->time().levelTime;
    Frames(60);
    EXPECT_EQ(manager().TimeToWave, countdown) << "the countdown waits behind the advert";
    EXPECT_DOUBLE_EQ(world->time().levelTime, levelTime);
    RunUntil([&] { return Now() >= shown + 6; }, 7);
    EXPECT_FALSE(world->levelClockHeld());
    EXPECT_LT(manager().TimeToWave, countdown);
    const std::vector<double> loads = Times(Kind::LoadInterstitial);
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_NEAR(loads[1], shown + 3, 0.05);
    EXPECT_NEAR(loads[2], shown + 2 + 3, 0.05);
    EXPECT_TRUE(ads().IsInterLoaded);
}

// "IsAdsOn" 0 turns the interstitials off, between waves and on request; rewarded videos stay.
TEST_F(Adverts, WithAdvertsOffNoInterstitialShowsButRewardedVideosStill) {
    engine::SettingsStore::Get().SetInt("IsAdsOn", 0);
    PlayFirstLevelWithNetwork();
    ASSERT_TRUE(RunUntil([&] { return manager().CurrentWave == 2; }, 60));
    controller().ShowInterAd();
    controller().ShowInterAdLater();
    RunUntil([&] { return false; }, 2);
    EXPECT_TRUE(ads().IsInterLoaded);
    EXPECT_EQ(Count(Kind::ShowInterstitial), 0u);
    controller().ShowRewardedAd();
    EXPECT_EQ(Count(Kind::ShowRewarded), 1u);
}

// Where the platform reports iOS, the iOS unit ids are the ones loaded and shown.
TEST_F(Adverts, OnIosTheIosUnitIdsAreLoadedAndShown) {
    struct Case {
        bool ios;
        const char* interstitial;
        const char* rewarded;
    };
    for (const Case& c : {Case{false, "holdout-between-waves", "holdout-reward"},
                          Case{true, "holdout-between-waves-ios", "holdout-reward-ios"}}) {
        SCOPED_TRACE(c.ios ? "iOS" : "elsewhere");
        network = std::make_shared<ScriptedAdvertProvider>();
        engine::Application::Get().SetIos(c.ios);
        StartWithNetwork();
        EXPECT_EQ(network->sdkKey().size(), 86u) << "the build's key, set before anything else";
        EXPECT_TRUE(network->initialised());
        EXPECT_TRUE(network->hasListener());
        RunUntil([&] { return ads().IsInterLoaded && ads().IsRewardLoaded; }, 5);
        controller().ShowInterAd();
        RunUntil([&] { return !world->levelClockHeld() && ads().IsRewardLoaded; }, 5);
        controller().WatchVideoAd();
        for (Kind kind :
             {Kind::LoadInterstitial, Kind::ShowInterstitial, Kind::LoadRewarded, Kind::ShowRewarded}) {
            const std::string expected = kind == Kind::LoadInterstitial || kind == Kind::ShowInterstitial
                                             ? c.interstitial
                                             : c.rewarded;
            const std::vector<std::string> units = Units(kind);
            EXPECT_FALSE(units.empty());
            for (const std::string& unit : units) EXPECT_EQ(unit, expected);
        }
    }
}

// The level-selection button offers a video exactly while one is ready (it starts hidden in the
// scene); a video watched to the end pays 5 diamonds, stored at once; one closed early pays
// nothing. Either way the next video is asked for 2 s after the hidden event.
TEST_F(Adverts, TheVideoButtonPaysFiveDiamondsOnlyForAVideoWatchedToTheEnd) {
    struct Case {
        const char* script;
        int diamonds;
    };
    for (const Case& c : {Case{"watch", 5}, Case{"close", 0}}) {
        SCOPED_TRACE(c.script);
        engine::SettingsStore::Get().SetInt("Almazes", 10);
        network = std::make_shared<ScriptedAdvertProvider>(*ScriptedAdvertProvider::FromScript(c.script));
        StartWithNetwork();
        Click("PlayBt");
        ASSERT_EQ(world->activeScene().name, "Levels_level");
        engine::GameObject* button = UniScrs::FindObject(world->Find("Canvas"), "VideoAdsBt");
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->activeSelf()) << "no video is ready yet";
        ASSERT_TRUE(RunUntil([&] { return button->activeSelf(); }, 5));
        Click("VideoAdsBt");
        EXPECT_EQ(Count(Kind::ShowRewarded), 1u);
        Frames(1);
        EXPECT_FALSE(button->activeSelf()) << "the video is used";
        const size_t loads = Count(Kind::LoadRewarded);
        RunUntil([&] { return Count(Kind::LoadRewarded) > loads + 1; }, 5);
        EXPECT_EQ(controller().Almazes, 10 + c.diamonds);
        EXPECT_EQ(engine::SettingsStore::Get().GetInt("Almazes", 0), 10 + c.diamonds);
        EXPECT_FALSE(ads().IsReward);
        const std::vector<double> times = Times(Kind::LoadRewarded);
        EXPECT_NEAR(times.back() - times[times.size() - 2], network->showFor, 0.05)
            << "a load after the displayed event and one after the hidden event";
    }
}

// A reward earned where neither pay-out applies (the menu) waits for the next screen that pays.
TEST_F(Adverts, ARewardEarnedOnTheMenuIsPaidOnLevelSelection) {
    StartWithNetwork();
    RunUntil([&] { return ads().IsRewardLoaded; }, 5);
    controller().ShowRewardedAd();
    RunUntil([&] { return ads().IsReward; }, 3);
    ASSERT_TRUE(ads().IsReward);
    Frames(30);
    EXPECT_EQ(controller().Almazes, 0);
    Load("Levels_level");
    EXPECT_FALSE(ads().IsReward);
    EXPECT_EQ(controller().Almazes, 5);
    EXPECT_EQ(engine::SettingsStore::Get().GetInt("Almazes", 0), 5);
}

// The failure window offers to go on exactly while a video is ready; watched to the end, it
// restores every hero, closes the window, and the level goes on to its victory.
TEST_F(Adverts, AVideoFromTheFailureWindowRevivesTheHeroesAndTheLevelGoesOnToVictory) {
    network->loads = ScriptedAdvertProvider::LoadAnswer::Never;
    PlayFirstLevelWithNetwork();
    ASSERT_TRUE(RunUntil([&] { return world->CountWithTag("Zombies") > 0; }, 30)) << "the wave starts";
    KillHeroes();
    ASSERT_TRUE(RunUntilShown("WindowFailedObj(Clone)", 5));
    Frames(1);
    EXPECT_FALSE(ContinueShown()) << "no video is ready";
    network->Emit(engine::AdvertEvent::Kind::RewardedLoaded, "holdout-reward");
    Frames(2);
    EXPECT_TRUE(ContinueShown());
    Click("ContinueBt");
    ASSERT_TRUE(RunUntil([&] { return !Shown("WindowFailedObj(Clone)"); }, 3));
    for (engine::GameObject* hero : world->FindGameObjectsWithTag("Heroes")) {
        auto* h = hero->GetComponent<HeroScr>();
        EXPECT_FALSE(h->isDie) << hero->name();
        EXPECT_EQ(h->Hp, h->MaxHp) << hero->name();
    }
    EXPECT_FALSE(manager().isDef);
    ASSERT_TRUE(RunUntilShown("WindowWinObj(Clone)", 120)) << "revived, the level goes on to its end";
}

// A pause under the advert stays: the advert releases only its own hold of the level's clock.
TEST_F(Adverts, APausedLevelStaysPausedBehindAnAdvert) {
    PlayFirstLevelWithNetwork();
    RunUntil([&] { return ads().IsInterLoaded; }, 5);
    controller().Pause();
    Frames(1);
    controller().ShowInterAd();
    Frames(2);
    EXPECT_EQ(world->levelClockHolds().size(), 2u);
    RunUntil([&] { return false; }, 2);
    EXPECT_TRUE(world->levelClockHeld());
    EXPECT_TRUE(controller().isPaused);
    EXPECT_EQ(world->levelClockHolds().size(), 1u);
}

// The game's own adverts: an interstitial closes once its 3-second countdown has run (by its button
// or Escape, also over the failure window); a video pays only when closed after its 10 seconds.
TEST_F(Adverts, TheGamesOwnAdvertsCloseAfterTheirCountdownAndPayOnlyWhenWatchedToTheEnd) {
    const std::string window = "OwnAdvertWindow(Clone)";
    advertNetwork = std::make_shared<OwnAdvertProvider>();
    PlayFirstLevel();
    ASSERT_TRUE(RunUntil([&] { return ads().IsInterLoaded; }, 6));
    ASSERT_TRUE(RunUntil([&] { return world->CountWithTag("Zombies") > 0; }, 30)) << "the wave starts";
    KillHeroes();
    ASSERT_TRUE(RunUntilShown("WindowFailedObj(Clone)", 5));
    controller().ShowInterAd();
    Frames(2);
    ASSERT_TRUE(Shown(window));
    EXPECT_TRUE(world->levelClockHeld());
    Tap(engine::key::Escape);
    Click("CloseBt");
    EXPECT_TRUE(Shown(window)) << "the countdown runs";
    RunUntil([&] { return false; }, 3);
    Tap(engine::key::Escape);
    EXPECT_FALSE(Shown(window));
    EXPECT_FALSE(world->levelClockHeld());
    EXPECT_TRUE(Shown("WindowFailedObj(Clone)")) << "Escape went to the advert";

    struct Case {
        float watch;
        bool revived;
    };
    for (const Case& c : {Case{5, false}, Case{10.2f, true}}) {
        SCOPED_TRACE(c.watch);
        ASSERT_TRUE(RunUntil([&] { return ContinueShown(); }, 5));
        Click("ContinueBt");
        ASSERT_TRUE(Shown(window));
        RunUntil([&] { return false; }, c.watch);
        Click("CloseBt");
        EXPECT_FALSE(Shown(window));
        Frames(1);
        EXPECT_EQ(Shown("WindowFailedObj(Clone)"), !c.revived);
    }
}

} // namespace
} // namespace holdout

/*
 * Connects the game to an advert network. Start reads the settings, picks a provider and asks for
 * the first loads; Update polls the provider, and its answers come back through OnAdvertEvent.
 * That handler keeps the loaded flags which the show methods test, asks for the next load, and
 * calls Cover so that the level's clock can be held while an advert is on the screen. With no
 * provider the polls, loads and shows do nothing.
 */
#include "game/ads/AdsScr.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/platform/ads/AdvertSettings.h"
#include "engine/platform/ads/AdvertSystem.h"
#include "engine/platform/ads/ScriptedAdvertProvider.h"
#include "game/ads/OwnAdvertProvider.h"
#include "game/shell/GeneralScr.h"

namespace holdout {

using engine::AdvertEvent;
using K = engine::AdvertEvent::Kind;

HOLDOUT_REFLECT(AdsScr) {
    type.Field("AdUnitInterIdAndroid", &AdsScr::AdUnitInterIdAndroid)
        .Field("AdUnitRewardIdAndroid", &AdsScr::AdUnitRewardIdAndroid)
        .Field("AdUnitInterIdIos", &AdsScr::AdUnitInterIdIos)
        .Field("AdUnitRewardIdIos", &AdsScr::AdUnitRewardIdIos)
        .Field("IsInterLoaded", &AdsScr::IsInterLoaded)
        .Field("IsRewardLoaded", &AdsScr::IsRewardLoaded)
        .Field("IsDebug", &AdsScr::IsDebug)
        .Field("IsReward", &AdsScr::IsReward);
    type.Op("ShowInter", &AdsScr::ShowInter)
        .Op("ShowReward", &AdsScr::ShowReward)
        .Op("LoadInter", &AdsScr::LoadInter)
        .Op("LoadReward", &AdsScr::LoadReward);
}

// The program may have chosen the network for the run (the simulator, a test); otherwise the
// settings name it. The game's own adverts are windows a player closes, so a run without a screen
// has none unless it chose the scripted network.
std::shared_ptr<engine::AdvertProvider> AdsScr::ChooseProvider(const std::string& name) {
    if (const auto& chosen = world().RequireSystem<engine::AdvertSystem>().provider()) return chosen;
    const bool screen = engine::Application::Get().platform() != engine::PlatformKind::Headless;
    if (name == "own" && screen) return std::make_shared<OwnAdvertProvider>();
    if (name == "scripted") return std::make_shared<engine::ScriptedAdvertProvider>();
    // Any other name, or "own" on a headless run, gives null, and Start then leaves adverts off.
    return nullptr;
}

// The copy of "GeneralObj" that the menu brings along again goes at the end of its first frame;
// only the controller that stays starts the network.
void AdsScr::Start() {
    if (gameObject().destroyQueued()) return;
    const engine::AdvertSettings::Result loaded = engine::AdvertSettings::Load();
    // Settings that fail to load leave provider_ null; the other methods test for that, so the run
    // goes on without adverts.
    if (loaded.problem) {
        engine::Log::WarningOnce("adverts", *loaded.problem);
        return;
    }
    const engine::AdvertSettings& settings = loaded.settings;
    provider_ = ChooseProvider(settings.provider);
    if (!provider_) return;
    AdUnitInterIdAndroid = settings.interstitialUnit;
    AdUnitRewardIdAndroid = settings.rewardedUnit;
    AdUnitInterIdIos = settings.interstitialUnitIos;
    AdUnitRewardIdIos = settings.rewardedUnitIos;
    Debug("Start");
    provider_->SetSdkKey(settings.sdkKey);
    provider_->Initialise();
    // The load and show calls read only the Android pair, so on iOS the iOS unit names are copied
    // over it before the first load.
    if (engine::Application::Get().isIos()) {
        AdUnitInterIdAndroid = AdUnitInterIdIos;
        AdUnitRewardIdAndroid = AdUnitRewardIdIos;
    }
    provider_->SetListener(this);
    LoadInter();
    LoadReward();
}

void AdsScr::Update() {
    if (provider_) provider_->Poll(world().time().time);
}

// The provider keeps a plain pointer to this object and may outlive it, so the pointer is cleared.
// Cover(false) then frees the clock if an advert was still showing, and does nothing otherwise.
void AdsScr::OnDestroy() {
    if (provider_) provider_->SetListener(nullptr);
    Cover(false);
}

void AdsScr::LoadInter() {
    // The unit name and provider_ are read when the delay ends, not when the load is asked for.
    InvokeLater(
        [this] {
            Debug("LoadInter");
            if (provider_) provider_->LoadInterstitial(AdUnitInterIdAndroid);
        },
        kInterLoadAfter);
}

void AdsScr::LoadReward() {
    // This delay is shorter than the interstitial's, so of the two loads asked for in Start the
    // rewarded one goes out first, after 2 seconds against 3.
    InvokeLater(
        [this] {
            Debug("LoadReward");
            if (provider_) provider_->LoadRewarded(AdUnitRewardIdAndroid);
        },
        kRewardLoadAfter);
}

void AdsScr::ShowInter() {
    Debug("ShowInter");
    // Without a loaded advert the request is dropped here and the provider is not asked.
    if (IsInterLoaded && provider_) provider_->ShowInterstitial(AdUnitInterIdAndroid);
}

void AdsScr::ShowReward() {
    Debug("ShowReward");
    if (IsRewardLoaded && provider_) provider_->ShowRewarded(AdUnitRewardIdAndroid);
}

void AdsScr::OnAdvertEvent(const AdvertEvent& event) {
    Debug(engine::AdvertEventName(event.kind));
    switch (event.kind) {
    case K::InterstitialLoaded:
        IsInterLoaded = true;
        break;
    // Once an advert is shown, closed or has failed, the flag drops until the next Loaded event. A
    // normal show passes here twice, at Displayed and at Hidden, so it asks for two loads.
    case K::InterstitialLoadFailed:
    case K::InterstitialDisplayed:
    case K::InterstitialDisplayFailed:
    case K::InterstitialHidden:
        LoadInter();
        IsInterLoaded = false;
        break;
    case K::RewardedLoaded:
        IsRewardLoaded = true;
        break;
    case K::RewardedLoadFailed:
    case K::RewardedDisplayed:
    case K::RewardedDisplayFailed:
    case K::RewardedHidden:
        LoadReward();
        IsRewardLoaded = false;
        break;
    case K::RewardedRewardReceived:
        IsReward = true;
        break;
    case K::InterstitialClicked:
    case K::RewardedClicked:
    case K::RewardedRevenuePaid:
        break;
    }
    if (event.kind == K::InterstitialDisplayed || event.kind == K::RewardedDisplayed) Cover(true);
    if (event.kind == K::InterstitialHidden || event.kind == K::RewardedHidden ||
        event.kind == K::InterstitialDisplayFailed || event.kind == K::RewardedDisplayFailed)
        Cover(false);
}

// Released by the holder only: a pause under the advert keeps its own hold.
void AdsScr::Cover(bool covered) {
    // Only a change gets past this line, so a failure with no advert shown before it leaves the
    // clock alone.
    if (covered == covering_) return;
    covering_ = covered;
    // With no controller to ask, covering holds the clock. covering_ is set even when play goes
    // on, so the matching Cover(false) still gets through.
    const GeneralScr* controller = GlobalController(world());
    if (covered && (!controller || controller->CoverStopsPlay()))
        world().HoldLevelClock(kAdvertHold);
    else
        world().ReleaseLevelClock(kAdvertHold);
}

void AdsScr::Debug(const std::string& step) const {
    if (IsDebug) engine::Log::Info("AdsScr: " + step);
}

} // namespace holdout

/*
 * Checks the game's controller: start-up from stored settings, scene changes, pause, sound and
 * music, language, and two-device play. Most tests prepare the settings store and the application
 * first, then call StartRun, which builds a world with the controller in the menu, and then load
 * scenes or call operations and step frames. The order matters because start-up reads the store
 * and the platform. The store and the application are process-wide, so tests that loop over cases
 * set them afresh for each one. Music and sounds are checked through the audio system by their
 * index in the controller's sound list.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/core/Reflection.h"
#include "engine/data/TemplateStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shell/CounterScr.h"
#include "game/toolkit/UniScrs.h"
#include "tests/game/shell/ShellWorld.h"
#include "tests/support/TwoDeviceModes.h"

#include <cstdlib>

namespace holdout {
namespace {

using engine::AudioSystem;
using engine::GameObject;

class Controller : public test::ShellWorld {
protected:
    AudioSystem& audio() { return world->RequireSystem<AudioSystem>(); }
    bool PlayingAsMusic(int index) { return audio().IsPlayingAsMusic(controller().Sounds[index]); }
    bool PlayingAsSound(int index) { return audio().IsPlayingAsSound(controller().Sounds[index]); }
    // Gives the first voice playing as music, or null when there is none. Callers ask again after
    // running frames instead of keeping the pointer.
    const engine::PlayingVoice* MusicVoice() {
        for (auto& v : audio().voices())
            if (v.music) return &v;
        return nullptr;
    }
};

TEST_F(Controller, StaysOneInstanceWithItsStateAcrossReturnsToTheMenu) {
    StartRun();
    GeneralScr* first = &controller();
    EXPECT_TRUE(first->first);
    first->Almazes = 17;
    first->SpellsArray[4] = 1;
    first->LevelIndex = 2;
    // The menu scene is loaded again on each round. A second controller must not stay, and the
    // first must not be replaced, so the pointer, the count and the values set above are all
    // compared afterwards.
    for (int i = 0; i < 3; ++i) {
        Load("Levels_level");
        Load("Main_level");
        Frames(2);
    }
    auto controllers = world->FindObjectsOfType<GeneralScr>(true);
    ASSERT_EQ(controllers.size(), 1u);
    EXPECT_EQ(controllers[0], first);
    EXPECT_EQ(world->CountWithName("GeneralObj"), 1u);
    EXPECT_EQ(first->Almazes, 17);
    EXPECT_EQ(first->SpellsArray[4], 1);
    EXPECT_EQ(first->LevelIndex, 2);
    ASSERT_NE(first->language, nullptr);
    EXPECT_EQ(first->language->GetSetting("en", "val50"), "Choose a level: one player");
}

TEST_F(Controller, StartUpReadsTheStoreAndGrowsTheStoredArrays) {
    auto& store = engine::SettingsStore::Get();
    // Everything is stored before StartRun, because the controller reads it while starting up.
    store.SetInt("Almazes", 42);
    store.SetInt("IsAdsOn", 0);
    store.SetString("LevelsArray", "1|1");
    store.SetString("SpellsArray", "0|1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1");
    StartRun();
    GeneralScr& c = controller();
    EXPECT_EQ(c.Almazes, 42);
    EXPECT_FALSE(c.IsAdsOn);
    // The two stored entries are kept and the rest is filled with zeros up to ten. An array that
    // was never stored, such as WeaponsLevelsArray, starts as zeros and is also written back to
    // the store.
    EXPECT_EQ(c.LevelsArray, (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(c.SpellsArray.size(), 32u) << "a longer stored array stays whole";
    EXPECT_EQ(c.WeaponsLevelsArray, std::vector<int>(20));
    EXPECT_EQ(store.GetString("WeaponsLevelsArray"), "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0");
    EXPECT_EQ(world->time().targetFrameRate, 60);
    EXPECT_FALSE(c.IsWeb);
    EXPECT_FALSE(c.CheckIfMobile());
}

// The window is decided by the number found in the store, before it is raised by one: a stored 3
// opens the window and leaves 4. With nothing stored the run counts as 1, so 2 is left.
TEST_F(Controller, CountsRunsAndOpensTheRateUsWindowOnTheThirdRunOnlyAndNotOnTheWeb) {
    struct Case {
        std::optional<int> stored;
        engine::PlatformKind platform;
        bool windowOpen;
        int storedAfter;
    } cases[] = {
        {std::nullopt, engine::PlatformKind::Headless, false, 2},
        {2, engine::PlatformKind::Desktop, false, 3},
        {3, engine::PlatformKind::Desktop, true, 4},
        {3, engine::PlatformKind::Web, false, 4},
        {4, engine::PlatformKind::Headless, false, 5},
    };
    for (const Case& k : cases) {
        auto& store = engine::SettingsStore::Get();
        // Start-up writes the raised count back, so each case has to begin with an empty store.
        store.DeleteAll();
        if (k.stored) store.SetInt("CountRuns", *k.stored);
        engine::Application::Get().SetPlatform(k.platform);
        StartRun();
        GeneralScr& c = controller();
        std::string label = "stored " + (k.stored ? std::to_string(*k.stored) : std::string("nothing"));
        ASSERT_TRUE(c.RateUsObj) << label;
        EXPECT_EQ(c.RateUsObj->activeSelf(), k.windowOpen) << label;
        EXPECT_EQ(c.CountRuns, k.storedAfter) << label;
        EXPECT_EQ(store.GetInt("CountRuns"), k.storedAfter) << label;
        EXPECT_EQ(c.IsWeb, k.platform == engine::PlatformKind::Web) << label;
    }
}

// A page on a phone shows the level's sticks and buttons; a desktop with a touch screen is still
// played with keys.
TEST_F(Controller, APageOnATouchScreenIsPlayedByTouch) {
    struct Case {
        engine::PlatformKind platform;
        bool touchScreen;
        bool mobile;
    } cases[] = {
        {engine::PlatformKind::Web, true, true},
        {engine::PlatformKind::Web, false, false},
        {engine::PlatformKind::Desktop, true, false},
    };
    // The application object outlives each world, which is why the touch screen and the platform
    // are put back after the loop.
    auto& app = engine::Application::Get();
    for (const Case& k : cases) {
        engine::SettingsStore::Get().DeleteAll();
        app.SetPlatform(k.platform);
        app.SetTouchScreen(k.touchScreen);
        StartRun();
        GeneralScr& c = controller();
        std::string label = std::string(k.platform == engine::PlatformKind::Web ? "page" : "desktop") +
                            (k.touchScreen ? " on a touch screen" : "");
        // Both conditions are needed, a page and a touch screen. Keyboard play is the exact
        // opposite of the mobile flag.
        EXPECT_EQ(c.IsMobileVal, k.mobile) << label;
        EXPECT_EQ(c.IsKeyboardPlay(), !k.mobile) << label;
    }
    app.SetTouchScreen(false);
    app.SetPlatform(engine::PlatformKind::Headless);
}

TEST_F(Controller, ALevelLoadResetsTheLevelStateAndFindsTheLevelsObjects) {
    StartRun();
    GeneralScr& c = controller();
    // Leftovers of an earlier level: each value differs from its reset state, so the checks after
    // the load can't pass by accident.
    c.ID = 500;
    c.Money = 30;
    c.Money2 = 40;
    c.BuyArray[3] = 1;
    c.BuyArray2[0] = 2;
    c.BuyArray3[19] = 1;
    c.BuyArray4[7] = 1;
    c.isPaused = true;
    Load("Shell_Game_level");
    EXPECT_EQ(c.Money, 0);
    EXPECT_EQ(c.Money2, 0);
    for (auto* array : {&c.BuyArray, &c.BuyArray2, &c.BuyArray3, &c.BuyArray4})
        EXPECT_EQ(*array, std::vector<int>(20));
    EXPECT_FALSE(c.isPaused);
    ASSERT_TRUE(c.HeroObj);
    EXPECT_EQ(c.HeroObj->name(), "Hero1Obj");
    EXPECT_EQ(c.FindedZombies.size(), 2u);
    ASSERT_EQ(c.FindedItems.size(), 1u);
    EXPECT_EQ(c.FindedItems[0]->name(), "Barricade");

    EXPECT_EQ(c.GetID(), 1);
    EXPECT_EQ(c.GetID(), 2);
    EXPECT_EQ(c.GetID(), 3);
    // The counter goes up first and is then returned: 65534 gives 65535, and the next call wraps
    // round to 0.
    c.ID = 65534;
    EXPECT_EQ(c.GetID(), 65535);
    EXPECT_EQ(c.GetID(), 0) << "16 bits wrap";

    // The start-money spell gives both purses 75 in every level, after a restart too.
    c.SpellsArray[11] = 1;
    // An amount that is neither 0 nor 75, so the 75 seen after the restart must have been set by
    // the level load.
    c.Money = 5;
    c.RestartLevel();
    Frames(1);
    EXPECT_EQ(world->activeScene().name, "Shell_Game_level");
    EXPECT_EQ(c.Money, 75);
    EXPECT_EQ(c.Money2, 75);
    EXPECT_EQ(c.ID, 0);
}

TEST_F(Controller, PauseOpensTheWindowWhoseExistenceIsThePause) {
    StartRun();
    Load("Shell_Game_level");
    GeneralScr& c = controller();
    // Pause only creates the window; the flag is read after a frame has run.
    c.Pause();
    Frames(1);
    GameObject* window = world->Find("WindowPauseObj(Clone)");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->transform().parent(), &world->Find("Canvas")->transform());
    EXPECT_EQ(window->transform().localScale(), engine::Vec3(0.8f, 0.8f, 1)) << "the template's own scale";
    EXPECT_TRUE(c.isPaused);
    EXPECT_TRUE(PlayingAsSound(25)) << "a click";

    // The window's counter speaks the controller's language.
    Frames(300);
    EXPECT_EQ(UniScrs::FindObject(window, "KillsTx")->GetComponent<engine::Text>()->text, "Kills: 12");

    // Its resume button closes it (the button's parent) through its action list.
    UniScrs::FindObject(window, "ResumeBt")->GetComponent<engine::Button>()->Click();
    // Destruction takes effect at the end of a frame, so a second frame is given for the pause
    // flag to follow the window's absence.
    Frames(2);
    EXPECT_EQ(world->Find("WindowPauseObj(Clone)"), nullptr);
    EXPECT_FALSE(c.isPaused);
}

TEST_F(Controller, LevelSelectionShowsTheHeadingForTheNumberOfPlayersAndTheAdvertButton) {
    struct Case {
        int players;
        const char* language;
        const char* heading;
    } cases[] = {
        {1, "en", "Choose a level: one player"},
        {2, "en", "Choose a level: two players"},
        {3, "ru", "Выбор уровня: три игрока"},
        {4, "en", "Choose a level: four players"},
        {5, "en", "heading"},
        {0, "en", "heading"},
    };
    // Player counts 1 to 4 each have their own heading. For 0 and 5 there is none, and the label
    // keeps the text "heading".
    for (const Case& k : cases) {
        engine::Application::Get().SetLanguageOverride(k.language);
        // A new run per case, started after the language is set, so that no player count or
        // language is carried over from the case before.
        StartRun();
        controller().SetPlayersNumber(std::to_string(k.players));
        Load("Levels_level");
        GameObject* heading = world->Find("LevelsTx");
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->GetComponent<engine::Text>()->text, k.heading) << k.players << " players";
        ASSERT_TRUE(controller().RewardAdBt);
        EXPECT_EQ(controller().RewardAdBt->name(), "VideoAdsBt");
        EXPECT_FALSE(controller().RewardAdBt->activeSelf()) << "these scenes have no advert network, so no video is ready";
    }
    engine::Application::Get().SetPlatform(engine::PlatformKind::Web);
    StartRun();
    Load("Levels_level");
    ASSERT_TRUE(controller().RewardAdBt);
    EXPECT_TRUE(controller().RewardAdBt->activeSelf()) << "the web build always offers it";
}

TEST_F(Controller, MenuButtonsCallTheControllerByName) {
    StartRun();
    GameObject* play = world->Find("PlayBt");
    ASSERT_NE(play, nullptr);
    // One click does three things through the button's action list: it sets the number of players
    // to 2, plays the click and asks for level selection, which is the active scene a frame later.
    play->GetComponent<engine::Button>()->Click();
    Frames(1);
    EXPECT_EQ(world->activeScene().name, "Levels_level");
    EXPECT_EQ(controller().PlayersCount, 2);
    EXPECT_TRUE(PlayingAsSound(25)) << "the click sound outlives the scene change";

    // The whole text has to be a number. "1e3", for example, must not be read as 1, so the count
    // set by the button stays at 2.
    for (const char* bad : {"two", "", "2.5", "1e3"}) {
        controller().SetPlayersNumber(bad);
        EXPECT_EQ(controller().PlayersCount, 2) << "\"" << bad << "\" leaves the count";
    }
    controller().LoadSceneClient();
    Frames(1);
    EXPECT_EQ(world->activeScene().name, "Levels_level") << "not a two-device client";
}

TEST_F(Controller, PlaySoundSPlaysTheNumberedSoundAndRefusesANonNumber) {
    StartRun();
    // CallOperation gives true even for the refused texts: it tells that the operation exists and
    // was called, not that a sound was played.
    GeneralScr& c = controller();
    for (std::string bad : {"x18", "", "18.0", "eighteen"})
        EXPECT_TRUE(c.type()->CallOperation(c, "PlaySoundS", &bad));
    EXPECT_FALSE(PlayingAsSound(18));
    EXPECT_TRUE(LogMentions("is not a sound number"));
    // Spaces around the number are accepted, unlike the letters and the decimal point in the texts
    // above.
    std::string eighteen = " 18 ";
    EXPECT_TRUE(c.type()->CallOperation(c, "PlaySoundS", &eighteen));
    EXPECT_TRUE(PlayingAsSound(18));
    c.PlaySound(99);
    EXPECT_TRUE(LogMentions("no clip 99"));

    // Sound 18 may still be playing from the call above, so only sound 29, which has not been
    // started before, can show that nothing new plays.
    c.isSound = false;
    c.PlaySound(29);
    c.PlaySound_18();
    EXPECT_FALSE(PlayingAsSound(29)) << "nothing plays with the sound off";
}

TEST_F(Controller, MusicIsCalmOutsideLevelsAndAPlayingTrackIsNeverRestarted) {
    StartRun();
    EXPECT_TRUE(PlayingAsMusic(1));
    const engine::PlayingVoice* calm = MusicVoice();
    ASSERT_NE(calm, nullptr);
    EXPECT_TRUE(calm->loop);
    EXPECT_TRUE(calm->persistent);
    // The id is copied because it identifies the voice after the scene change, when the list of
    // voices may have changed.
    int calmId = calm->id;
    Frames(30);
    Load("Levels_level");
    ASSERT_NE(MusicVoice(), nullptr);
    EXPECT_EQ(MusicVoice()->id, calmId) << "the same voice plays on across the menus";
    // A track that had been restarted by the load would be back near zero, so the elapsed time
    // backs up the comparison of ids.
    EXPECT_GT(MusicVoice()->elapsed, 0.4);

    Load("Shell_Game_level");
    EXPECT_TRUE(PlayingAsMusic(0)) << "a level without a countdown plays the battle track";
    EXPECT_FALSE(PlayingAsMusic(1));

    controller().isSound = false;
    Frames(1);
    EXPECT_EQ(MusicVoice(), nullptr) << "sound off stops the music at once";
}

TEST_F(Controller, TheWinTuneIsNotCutShortAndTheBattleTrackFollowsIt) {
    StartRun();
    Load("Shell_Game_level");
    // The battle track is already playing in the level, so it is stopped first to let the win tune
    // be the only music.
    audio().StopAllMusic();
    audio().PlayMusic(controller().Sounds[26], 1, false, true);
    // Twenty frames fall within the tune and show that the controller leaves it alone. Sixty more
    // go past its end, when the controller finds no music playing and starts the battle track.
    Frames(20);
    EXPECT_TRUE(PlayingAsMusic(26));
    EXPECT_FALSE(PlayingAsMusic(0));
    Frames(60);
    EXPECT_FALSE(PlayingAsMusic(26));
    EXPECT_TRUE(PlayingAsMusic(0));
}

TEST_F(Controller, GameExitAsksThePlatformToCloseExceptOnTheWeb) {
    StartRun();
    controller().GameExit();
    EXPECT_TRUE(engine::Application::Get().quitRequested());
    // The request stays set until it is cleared. Without this the check for the web would see the
    // one made above.
    engine::Application::Get().ClearQuitRequest();
    engine::Application::Get().SetPlatform(engine::PlatformKind::Web);
    controller().GameExit();
    EXPECT_FALSE(engine::Application::Get().quitRequested()) << "a page cannot close itself";
}

// Sets the locale variables for one case and puts the old ones back.
class LocaleEnvironment {
public:
    // Saves the old values before changing anything. They are copied into strings because the
    // pointer from getenv may stop being valid once the environment is changed.
    LocaleEnvironment(const char* all, const char* messages, const char* lang) {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            saved_.emplace_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
        Set("LC_ALL", all);
        Set("LC_MESSAGES", messages);
        Set("LANG", lang);
    }
    // Puts back each value by its place in kNames; a variable that was not set before is removed
    // again instead of being left empty.
    ~LocaleEnvironment() {
        for (size_t i = 0; i < 3; ++i) Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }

private:
    // Null removes the variable, while an empty string sets it to empty. The language cases need
    // both, since an empty LC_ALL is a case of its own.
    static void Set(const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

// LC_ALL goes before LC_MESSAGES, and that before LANG. The first one that is not empty decides
// alone: "de_DE" in LC_MESSAGES gives English even though LANG is Russian. A choice made through
// the application overrides them all, and whatever is not Russian becomes English.
TEST(ControllerLanguage, ComesFromTheEnvironmentUnlessTheCommandLineChoosesIt) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        std::optional<std::string> chosen;
        const char* expected;
    } cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", std::nullopt, "ru"},
        {"ru_UA", nullptr, "en_US.UTF-8", std::nullopt, "ru"},
        {nullptr, "de_DE", "ru_RU", std::nullopt, "en"},
        {nullptr, nullptr, "C", std::nullopt, "en"},
        {nullptr, nullptr, nullptr, std::nullopt, "en"},
        {"", "ru_RU", "en_GB", std::nullopt, "ru"},
        {nullptr, nullptr, "en_US", std::string("ru"), "ru"},
        {nullptr, nullptr, "ru_RU", std::string("en"), "en"},
    };
    for (const Case& k : cases) {
        // Lives for one pass of the loop, so the old variables are back before the next case saves
        // them again.
        LocaleEnvironment env(k.all, k.messages, k.lang);
        engine::Application::Get().SetLanguageOverride(k.chosen);
        EXPECT_EQ(GeneralScr::GetLanguage(), k.expected)
            << (k.all ? k.all : "-") << " " << (k.messages ? k.messages : "-") << " "
            << (k.lang ? k.lang : "-");
    }
    // The override belongs to the shared application object and would otherwise decide the
    // language in later tests.
    engine::Application::Get().SetLanguageOverride(std::nullopt);
}

TEST_F(Controller, WithoutATransportHostingAndJoiningLeaveEverythingAsItIs) {
    StartRun();
    // Cleared after the start, so the empty log at the end speaks only for the four operations and
    // the frames after them.
    engine::Log::ClearRecent();
    for (const char* op : {"CreateServer", "CreateClient", "BluetoothOn", "BluetoothOff"})
        controller().type()->CallOperation(controller(), op, nullptr);
    Frames(3);
    EXPECT_FALSE(controller().isMultiplayer);
    EXPECT_FALSE(controller().isServer);
    EXPECT_EQ(world->activeScene().name, "Main_level");
    EXPECT_TRUE(engine::Log::Recent().empty()) << "and nothing is reported";
}

TEST_F(Controller, LeavingALevelGoesToTheMenuOnATwoDeviceClientAndToLevelSelectionOtherwise) {
    for (const test::TwoDeviceMode& m : test::kTwoDeviceModes) {
        // This flag picks which of the two operations is called, not whether the controller is a
        // server; that comes from the mode. Both operations must lead to the same scene.
        for (bool server : {false, true}) {
            // A fresh run for each combination, because the controller keeps its two-device flags
            // across scene loads.
            StartRun();
            m.Apply(controller());
            if (server)
                controller().LoadSceneClientServer();
            else
                controller().LoadSceneClient();
            Frames(1);
            EXPECT_EQ(world->activeScene().name, m.client() ? "Main_level" : "Levels_level") << m.name;
        }
    }
}

// In two-device play level selection keeps the play button to unlocked levels (the first one
// always is) and shows a signed-in player the window of the game services' player, once.
TEST_F(Controller, TwoDeviceLevelSelectionFollowsTheLockAndShowsTheSignedInPlayersWindowOnce) {
    // The template has to be written before it is loaded below. Its tag is what the test counts
    // the windows by.
    Write("templates/PlayerLeft.json", R"({"tag": "Loader", "components": [{"type": "RectTransform"}]})");
    StartRun();
    Load("Levels_level");
    GeneralScr& c = controller();
    GameObject* play = world->CreateObject("PlayBt", &world->Find("Canvas")->transform());
    auto* button = play->AddComponent<engine::Button>();
    c.PlayBt = play;
    c.PlayerLeftObj = &engine::TemplateStore::Get().Load("PlayerLeft");
    c.LevelsArray[2] = 0;
    c.LevelsArray[3] = 1;
    engine::Application::Get().SetGameServicesSignedIn(true);
    // Level 2 is locked, yet the button must stay usable here, since the lock is only applied in
    // two-device play.
    c.LevelIndex = 2;
    Frames(2);
    EXPECT_TRUE(button->interactable) << "single-device play leaves the button to level selection";
    EXPECT_EQ(world->CountWithTag("Loader"), 0u);

    c.isMultiplayer = true;
    struct Case {
        int level;
        bool playable;
    } cases[] = {{2, false}, {3, true}, {0, true}, {12, false}};
    // Level 2 is locked and 3 is unlocked by the entries set above, 0 is open whatever its entry
    // says, and 12 lies past the end of the array and counts as locked.
    for (const Case& k : cases) {
        c.LevelIndex = k.level;
        Frames(1);
        EXPECT_EQ(button->interactable, k.playable) << "level " << k.level;
    }
    // Several more frames with the player still signed in must not add a second window.
    Frames(5);
    EXPECT_EQ(world->CountWithTag("Loader"), 1u);
    // The last case left the button disabled. Level 3 would enable it if it were shown, so it
    // staying disabled proves that a hidden button is not touched.
    play->SetActive(false);
    c.LevelIndex = 3;
    Frames(1);
    EXPECT_FALSE(button->interactable) << "a hidden button is left as it is";
    for (GameObject* window : world->FindGameObjectsWithTag("Loader")) world->Destroy(window);
    // Signed out before the next frame runs, so the controller never sees a signed-in player
    // without a window.
    engine::Application::Get().SetGameServicesSignedIn(false);
    Frames(3);
    EXPECT_EQ(world->CountWithTag("Loader"), 0u) << "not signed in, no window";
}

// Buttons and scene data refer to these operations and fields by their text names, so renaming one
// breaks them without a compile error.
TEST(ControllerReflection, OffersItsOperationsByName) {
    const engine::TypeInfo* info = engine::TypeRegistry::Get().Find("GeneralScr");
    ASSERT_NE(info, nullptr);
    for (const char* op :
         {"PlaySoundS", "PlaySound_18", "LoadScene", "LoadSceneClient", "LoadSceneClientServer",
          "RestartLevel", "RestartLevelClient", "Pause", "GameExit", "SetPlayersNumber", "LogText",
          "CreateServer", "CreateClient", "BluetoothOn", "BluetoothOff"})
        EXPECT_TRUE(info->HasOperation(op)) << op;
    for (const char* field : {"Almazes", "SpellsArray", "isPaused", "Sounds", "FindedZombies", "ID"})
        EXPECT_NE(info->fields().Find(field), nullptr) << field;
}

} // namespace
} // namespace holdout

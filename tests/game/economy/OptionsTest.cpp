/*
 * Drives the options and controls windows with scripted clicks, keys and gamepad buttons, then
 * reads the result from the controller, the audio and input systems, the settings store and the
 * controls file. Each test calls StartRun itself, so a test can put values in the store first and
 * have the new run read them back from the file. A window counts as open while an object with its
 * clone's name can be found in the world. Closing one is also checked for what must remain behind
 * it, such as the pause window under the options.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/input/ControlsFile.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCodes.h"
#include "game/shell/GameOptions.h"
#include "tests/game/economy/MenusWorld.h"

#include <fstream>

namespace holdout {
namespace {

namespace key = engine::key;

// The options window and the controls window over the packaged menu and the fixture level.
class Options : public test::MenusWorld {
protected:
    // Only the data is chosen here and no run is started, which leaves the defaults test free to
    // write to the store before its StartRun.
    void SetUp() override {
        UseLevelFixture();
        // The language is the player's choice here, not the command line's.
        engine::Application::Get().SetLanguageOverride(std::nullopt);
    }
    // A failed ASSERT leaves only this helper, not the calling test, so later steps would still
    // run and fail on their own.
    void OpenOptions() {
        Click("OptionsBt");
        ASSERT_NE(world->Find("WindowOptionsObj(Clone)"), nullptr);
    }
    engine::AudioSystem& audio() { return world->RequireSystem<engine::AudioSystem>(); }
    engine::InputSystem& input() { return world->RequireSystem<engine::InputSystem>(); }
    // A gamepad button held for a frame, then let go.
    void Press(int button) {
        // Pad 0 has to be connected before this is called. The button stays down for exactly one
        // frame, so it counts as one press, and the frames after the release let its effect
        // finish.
        backend->gamepad(0)->buttons[button] = 1;
        Frames(1);
        backend->gamepad(0)->buttons[button] = 0;
        Frames(2);
    }
    // Relies on the value label being the first child of the row, which holds for the volume rows
    // and for the key binding rows alike.
    std::string ValueOf(const std::string& row) {
        return Object(row).transform().GetChild(0)->gameObject().GetComponent<engine::Text>()->text;
    }
};

TEST_F(Options, EachChoiceChangesWhatItNamesAtOnceAndSurvivesARestart) {
    StartRun();
    OpenOptions();
    Click("SoundBt");
    // Two steps down from the default of 100 leave 80, so one step is 10. The option is kept in
    // percent while the audio system reports a fraction, hence 0.8 below and "80 %" in the row.
    Click("MusicVolumeDownBt");
    Click("MusicVolumeDownBt");
    Click("SoundVolumeUpBt"); // already at the top
    // The choice starts at "system", and each click moves on to the next language, so two clicks
    // pass "en" and stop at "ru", which the checks below expect.
    for (const char* language : {"en", "ru"}) {
        Click("LanguageBt");
        EXPECT_EQ(controller().options.language, language);
    }
    Click("FpsBt");
    Click("AdsBt");
    // Run once with the window open and once in a new world, so it looks everything up again on
    // each call and reads only what exists without the options window. The window's own title and
    // volume row are checked separately.
    auto check = [&](const char* when) {
        EXPECT_FALSE(controller().isSound) << when;
        EXPECT_FLOAT_EQ(audio().musicVolume(), 0.8f) << when;
        EXPECT_FLOAT_EQ(audio().soundVolume(), 1.0f) << when;
        EXPECT_EQ(controller().lang_os, "ru") << when;
        EXPECT_EQ(TextOf("PlayTx"), "ИГРАТЬ") << when;
        EXPECT_TRUE(Object("FpsTx").activeInHierarchy()) << when;
        EXPECT_FALSE(controller().IsAdsOn) << when;
    };
    check("in the window");
    EXPECT_EQ(TextOf("OptionsTitleTx"), "Настройки");
    EXPECT_EQ(ValueOf("MusicVolumeRow"), "80 %");
    Click("OptionsBackBt");
    EXPECT_EQ(world->Find("WindowOptionsObj(Clone)"), nullptr);
    // StartRun saves the store before reading it again, so the second check covers what the
    // choices put in the store, not the moment at which the file is written.
    StartRun();
    check("after a restart");
}

TEST_F(Options, DamagedOrMissingChoicesReadAsTheirDefaults) {
    auto& store = engine::SettingsStore::Get();
    // Each value is wrong in its own way: switches that are neither 0 nor 1, volumes outside 0 to
    // 100, an unknown language and text under a switch's key. The volume of -5 must read as 100,
    // which shows that a bad value falls back to the default and is not cut to the nearest bound.
    store.SetInt(GameOptions::kSoundKey, 7);
    store.SetInt(GameOptions::kMusicVolumeKey, 250);
    store.SetInt(GameOptions::kSoundVolumeKey, -5);
    store.SetString(GameOptions::kLanguageKey, "klingon");
    store.SetString(GameOptions::kShowFpsKey, "yes");
    store.SetInt(GameOptions::kAdsKey, 2);
    StartRun();
    const GameOptions& o = controller().options;
    EXPECT_TRUE(o.sound);
    EXPECT_EQ(o.musicVolume, 100);
    EXPECT_EQ(o.soundVolume, 100);
    EXPECT_EQ(o.language, "system");
    EXPECT_FALSE(o.showFps);
    EXPECT_TRUE(o.adsOn);
    EXPECT_TRUE(controller().IsAdsOn);
    EXPECT_FALSE(controller().FpsObj->activeSelf());
    // The progress keys are not the options'.
    EXPECT_FALSE(store.HasKey("Almazes"));
}

TEST_F(Options, TheKeysAndTheGamepadOpenTheWindowFromTheMenuAndFromThePauseWindow) {
    StartRun();
    // Play, the four player tabs, then Options.
    for (int step = 0; step < 5; ++step) Tap(key::Letter('S'));
    // S moves the focus down and E presses the focused button. The focus starts on Play, so the
    // fifth step lands on Options.
    Tap(key::Letter('E'));
    ASSERT_NE(world->Find("WindowOptionsObj(Clone)"), nullptr);
    // Its own keys answer now: the first button is the sound switch.
    Tap(key::Enter);
    EXPECT_FALSE(controller().options.sound);
    Tap(key::Escape);
    EXPECT_EQ(world->Find("WindowOptionsObj(Clone)"), nullptr);
    EXPECT_EQ(world->activeScene().name, "Main_level");

    // In a level, from the pause window, with a gamepad: down twice to Options, A, then Start.
    Load("Menus_Game_level1");
    controller().Pause();
    backend->ConnectGamepad(0);
    Frames(1);
    Press(engine::pad::DpadDown);
    Press(engine::pad::DpadDown);
    Press(engine::pad::A);
    ASSERT_NE(world->Find("WindowOptionsObj(Clone)"), nullptr);
    // One press of Start closes only the window in front. The pause window stays and the level
    // remains paused.
    Press(engine::pad::Start);
    EXPECT_EQ(world->Find("WindowOptionsObj(Clone)"), nullptr);
    EXPECT_NE(world->Find("WindowPauseObj(Clone)"), nullptr);
    EXPECT_TRUE(controller().isPaused);
}

TEST_F(Options, ARebindIsTakenFromTheNextKeyReachesTheGameAndIsWrittenToTheControlsFile) {
    StartRun();
    // Rebinds are written to the file loaded here, so the scratch path keeps them inside the
    // test's own folder and lets it read them back.
    const auto file = scratch / "controls.json";
    input().LoadControls(file);
    OpenOptions();
    Click("ControlsBt");
    ASSERT_NE(world->Find("WindowControlsObj(Clone)"), nullptr);
    EXPECT_EQ(ValueOf("Bind_1.right"), "D");

    Click("Bind_1.right");
    Tap(key::Letter('G'));
    EXPECT_EQ(ValueOf("Bind_1.right"), "G");
    EXPECT_EQ(input().controls().players[0].right, std::vector<int>{key::Letter('G')});
    // The key is held by hand because Tap would release it before the axis could be read.
    backend->SetKey(key::Letter('G'), true);
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Horizontal"), 1);
    backend->SetKey(key::Letter('G'), false);
    Frames(1);
    // The file is read afresh while the window is still open, so the rebind must have been written
    // at once and not on closing.
    EXPECT_EQ(engine::ControlsFile::Load(file).map.players[0].right, std::vector<int>{key::Letter('G')});

    // A key that drove something else changes places with the old one.
    Click("Bind_1.up");
    // S was bound to down and W to up. After the swap up has S and down has W, so neither
    // direction loses its key and no key drives both.
    Tap(key::Letter('S'));
    EXPECT_EQ(input().controls().players[0].up, std::vector<int>{key::Letter('S')});
    EXPECT_EQ(input().controls().players[0].down, std::vector<int>{key::Letter('W')});
    // The gamepad's bindings take the next gamepad button.
    backend->ConnectGamepad(0);
    Click("Bind_pad.build");
    backend->gamepad(0)->buttons[engine::pad::X] = 1;
    Frames(1);
    backend->gamepad(0)->buttons[engine::pad::X] = 0;
    Frames(2);
    EXPECT_EQ(input().controls().PadButtons(engine::PlayerButton::Build), std::vector<int>{engine::pad::X});
    EXPECT_EQ(ValueOf("Bind_pad.build"), "X");
    // Escape gives up the wait and changes nothing.
    Click("Bind_2.build");
    // The waiting row takes Escape first, so the window behind it stays open. Rows count players
    // from 1 and the array from 0, so "Bind_2" is players[1].
    Tap(key::Escape);
    EXPECT_EQ(input().controls().players[1][engine::PlayerButton::Build], std::vector<int>{key::Enter});
    EXPECT_NE(world->Find("WindowControlsObj(Clone)"), nullptr);

    // The reset must reach both the file and the bindings in use: right goes from G back to D, and
    // up from S back to W.
    Click("ResetBt");
    EXPECT_EQ(engine::ControlsFile::Load(file).map.players[0].right, std::vector<int>{key::Letter('D')});
    EXPECT_EQ(input().controls().players[0].up, std::vector<int>{key::Letter('W')});
    Click("ControlsBackBt");
    EXPECT_EQ(world->Find("WindowControlsObj(Clone)"), nullptr);
    EXPECT_NE(world->Find("WindowOptionsObj(Clone)"), nullptr);
}

} // namespace
} // namespace holdout

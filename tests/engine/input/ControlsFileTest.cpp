/*
 * Checks how a JSON controls file becomes the key and gamepad map in use. ControlsFile::Load lays
 * the file over the defaults and returns a map together with an optional error, and
 * InputSystem::LoadControls puts such a map to work. Tests write a small file into a scratch
 * directory and then look at the returned map, or press keys on the scripted backend and read the
 * result after a frame. The last test goes the other way, from a map through Save and back.
 */
#include "engine/input/ControlsFile.h"

#include "InputFixture.h"
#include "engine/core/Log.h"
#include "engine/input/KeyNames.h"
#include "tests/support/ScratchDir.h"

#include <fstream>

namespace key = engine::key;
namespace pad = engine::pad;

namespace {

class Controls : public test::InputWorld {
protected:
    // Every call writes the same controls.json, so a text has to be loaded before the next one is
    // written. The stream is a temporary: it is flushed and closed at the end of its statement,
    // before the path reaches the loader.
    std::filesystem::path Write(const std::string& text) {
        std::filesystem::path file = dir / "controls.json";
        std::ofstream(file) << text;
        return file;
    }
    test::ScratchDir dir{"controls"};
};

// Players are matched by their place in the list, so a list of one entry touches player 1 alone. A
// binding may be a single name or a list of names.
TEST_F(Controls, AFileRemapsOnlyWhatItNames) {
    input.LoadControls(Write(R"({
        "players": [ { "left": ["J", "Left"], "build": "Space" } ],
        "pause": "P",
        "gamepad": { "build": ["X", "RightBumper"], "deadZone": 0.5 }
    })"));
    backend->SetKey(key::Letter('J'), true);
    backend->SetKey(key::Space, true);
    Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), -1);
    EXPECT_TRUE(input.GetButtonDown("Build1"));
    EXPECT_EQ(input.GetAxis("Horizontal3"), -1) << "J still belongs to player 3 too";

    backend->ReleaseAll();
    backend->SetKey(key::Letter('A'), true);
    backend->SetKey(key::Letter('D'), true);
    backend->SetKey(key::Letter('P'), true);
    Frame();
    // If A were still bound to left, the two keys would cancel to 0.
    EXPECT_EQ(input.GetAxis("Horizontal"), 1) << "A no longer moves left; D was kept";
    EXPECT_TRUE(input.pauseRequested());

    const engine::ControlMap& m = input.controls();
    // A list in the file replaces the default buttons instead of adding to them, while padPause,
    // which the file doesn't name, keeps both of its defaults.
    EXPECT_EQ(m.PadButtons(engine::PlayerButton::Build), (std::vector<int>{pad::X, pad::RightBumper}));
    EXPECT_EQ(m.padPause, (std::vector<int>{pad::Start, pad::Back}));
    EXPECT_FLOAT_EQ(m.padDeadZone, 0.5f);
    // The map counts players from 0, so index 1 is the player whose names end in 2.
    EXPECT_EQ(m.players[1][engine::PlayerButton::Build], (std::vector<int>{key::Enter}))
        << "player 2 untouched";
}

TEST_F(Controls, TheShopAndConstructionButtonsAreRemappedLikeTheBuildKey) {
    input.LoadControls(Write(R"({
        "players": [ { "shop": "F1", "firstEntry": ["Z", "Keypad1"] }, { "buyAmmo": "RightControl" } ],
        "gamepad": { "buyFactory": "LeftTrigger", "construct": "RightThumb" }
    })"));
    using B = engine::PlayerButton;
    const engine::ControlMap& m = input.controls();
    const engine::ControlMap defaults = engine::ControlMap::Defaults();
    EXPECT_EQ(m.players[0][B::Shop], std::vector<int>{key::F1});
    EXPECT_EQ(m.players[0][B::FirstEntry], (std::vector<int>{key::Letter('Z'), key::Keypad(1)}));
    EXPECT_EQ(m.players[0][B::BuyWeapon], defaults.players[0][B::BuyWeapon]) << "left out, kept";
    EXPECT_EQ(m.players[1][B::BuyAmmo], std::vector<int>{key::RightControl});
    // In a list of buttons a trigger is named like a button and has a code of its own, apart from
    // the axis code used to read how far it is pulled.
    EXPECT_EQ(m.PadButtons(B::BuyFactory), std::vector<int>{pad::LeftTriggerButton});
    EXPECT_EQ(m.PadButtons(B::Construct), std::vector<int>{pad::RightThumb});
    EXPECT_EQ(m.PadButtons(B::Cancel), std::vector<int>{pad::B});
    backend->SetKey(key::Letter('Z'), true);
    Frame();
    EXPECT_TRUE(input.GetButtonDown("FirstEntry1"));

    // Load only returns a result; the controls already in use by the input system stay as they
    // are. The error gives the path of the entry inside the file, here gamepad.shop.
    engine::ControlsFile::Result r = engine::ControlsFile::Load(Write(R"({"gamepad": {"shop": "Trigger"}})"));
    ASSERT_TRUE(r.error);
    EXPECT_NE(r.error->find("gamepad.shop: unknown button name \"Trigger\""), std::string::npos) << *r.error;
}

// A name that goes to a code and back returns in its standard spelling, so the names listed here
// must be written exactly as KeyName gives them.
TEST_F(Controls, KeyNamesIgnoreCaseAndRoundTrip) {
    for (const char* name : {"W", "Up", "Enter", "Keypad8", "F5", "Space", "LeftShift", "7"}) {
        auto code = engine::KeyFromName(name);
        ASSERT_TRUE(code) << name;
        EXPECT_EQ(engine::KeyName(*code), name);
    }
    EXPECT_EQ(engine::KeyFromName("keypad0"), key::Keypad(0));
    EXPECT_EQ(engine::GamepadButtonFromName("start"), pad::Start);
    EXPECT_EQ(engine::GamepadButtonFromName("RightTrigger"), pad::RightTriggerButton);
}

TEST_F(Controls, ADamagedFileIsReportedAndTheDefaultsApply) {
    // A file's text and a part of the message that it must produce.
    struct Case {
        const char* text;
        const char* problem;
    };
    // Columns count from 1. The first text is 27 characters long and ends too early, so the error
    // is at column 28, just past its end. In the second the number starts at column 26, and 1e309
    // is more than a double can hold.
    const Case cases[] = {
        {R"({"players": [ {"left": "A" )", "not valid JSON at line 1, column 28"},
        {R"({"gamepad": {"deadZone": 1e309}})",
         "not valid JSON at line 1, column 26 (number overflow parsing '1e309')"},
        {R"({"players": [ {"left": "Foo"} ]})", "players[0].left: unknown key name \"Foo\""},
        {R"({"players": [ {"jump": "A"} ]})", "players[0]: unknown entry \"jump\""},
        {R"({"players": [ {"up": 12} ]})", "players[0].up: expected a key name or a list of them"},
        {R"({"players": [ {}, {}, {}, {}, {} ]})", "players: expected a list of at most 4 players"},
        {R"({"gamepad": {"build": "Z"}})", "gamepad.build: unknown button name \"Z\""},
        {R"({"gamepad": {"deadZone": 2}})", "gamepad.deadZone: expected a number from 0"},
        {R"(["W", "A", "S", "D"])", "the file: expected an object"},
    };
    for (const Case& c : cases) {
        std::filesystem::path file = Write(c.text);
        engine::ControlsFile::Result r = engine::ControlsFile::Load(file);
        ASSERT_TRUE(r.error) << c.text;
        // A message has three parts: which file, what is wrong in it and what happens instead.
        EXPECT_NE(r.error->find(file.string()), std::string::npos) << *r.error;
        EXPECT_NE(r.error->find(c.problem), std::string::npos) << *r.error;
        EXPECT_NE(r.error->find("using the default controls"), std::string::npos) << *r.error;
        // One bad entry drops the whole file, so the map that comes with an error holds the
        // default keys.
        EXPECT_EQ(r.map.players[0].left, engine::ControlMap::Defaults().players[0].left) << c.text;
    }

    engine::Log::ClearRecent();
    // LoadControls turns the error into a single warning and carries on with the defaults, so a
    // broken file doesn't leave the player without controls.
    input.LoadControls(Write("{ not json"));
    ASSERT_EQ(engine::Log::Recent().size(), 1u);
    EXPECT_EQ(engine::Log::Recent()[0].level, engine::LogLevel::Warning);
    backend->SetKey(key::Letter('A'), true);
    Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), -1) << "the default keys work";
}

// A file that isn't there is an ordinary case and gives no error, unlike one that can't be read as
// controls.
TEST_F(Controls, NoFileMeansTheDefaultsWithoutComplaint) {
    engine::ControlsFile::Result r = engine::ControlsFile::Load(dir / "absent.json");
    EXPECT_FALSE(r.error);
    EXPECT_EQ(r.map.players[3][engine::PlayerButton::Build], (std::vector<int>{key::Keypad(0)}));
    EXPECT_EQ(engine::ControlsFile::DefaultPath().filename(), "controls.json");
}

} // namespace

namespace {

TEST_F(Controls, ASavedMapReadsBackWhole) {
    engine::ControlMap map = engine::ControlMap::Defaults();
    // Changes are spread over the players, the pause keys and the gamepad part. A change that Save
    // or Load lost would come back as its default and fail a comparison below.
    map.players[1].left = {key::Letter('Q'), key::Keypad(7)};
    map.pauseKeys = {key::Letter('P')};
    map.PadButtons(engine::PlayerButton::Build) = {pad::X};
    map.padDeadZone = 0.25f;
    // The "saved" directory doesn't exist yet, so Save has to make it.
    const auto file = dir / "saved" / "controls.json";
    // Save returns an error, which is empty when the file was written.
    ASSERT_FALSE(engine::ControlsFile::Save(file, map));
    auto r = engine::ControlsFile::Load(file);
    // The text after << is evaluated only when the check fails, so an empty error is not
    // dereferenced.
    ASSERT_FALSE(r.error) << *r.error;
    for (int p = 0; p < engine::ControlMap::kPlayers; ++p) {
        EXPECT_EQ(r.map.players[p].left, map.players[p].left) << p;
        EXPECT_EQ(r.map.players[p].down, map.players[p].down) << p;
        EXPECT_EQ(r.map.players[p].buttons, map.players[p].buttons) << p;
    }
    EXPECT_EQ(r.map.pauseKeys, map.pauseKeys);
    EXPECT_EQ(r.map.padButtons, map.padButtons);
    EXPECT_EQ(r.map.padPause, map.padPause);
    EXPECT_FLOAT_EQ(r.map.padDeadZone, 0.25f);
}

} // namespace

// The input fixture scene driven headless through scripted devices, frame by frame: a click on
// its button, keys, the on-screen joystick and Escape, as a player would use them.
#include "app/demo/DemoClickPanel.h"
#include "app/demo/DemoPauseNotice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/data/DataPaths.h"
#include "engine/data/SceneFiles.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCodes.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

using engine::Vec2;

// Sixty of these make one second, so frame counts in the tests read as sixtieths.
constexpr float kFrame = 1.f / 60;
constexpr float kSpeed = 120; // the walker's Speed in the fixture
// Screen points (origin bottom-left) of the fixture's 1280x720 layout.
constexpr Vec2 kButton{640, 560};
constexpr Vec2 kStickCentre{150, 150};
// GLFW key codes of letters are their capitals.
constexpr int KeyOf(char letter) {
    // Works for capitals only: 'D' gives the code of A plus 3.
    return engine::key::A + (letter - 'A');
}

// Loads the fixture scene with a scripted backend in place of real devices. A test sets the state
// of a key, button or cursor and then runs Frames, since the world sees the change only when a
// frame is run.
class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Graphics::SetScreenSize({1280, 720});
        // The data paths are reached through a global accessor, so overlays are cleared before the
        // test adds its own and again in TearDown, to keep tests from seeing each other's.
        engine::DataPaths::Get().ClearOverlays();
        engine::DataPaths::Get().AddOverlay(HOLDOUT_SOURCE_DIR "/tests/fixtures");
        world.SetSceneBuilder(&files);
        world.RequireSystem<engine::InputSystem>().SetBackend(backend);
        auto error = world.LoadSceneNow("InputFixture");
        ASSERT_FALSE(error) << *error;
        Frames(1);
        panel = world.Find("Panel")->GetComponent<holdout::DemoClickPanel>();
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override { engine::DataPaths::Get().ClearOverlays(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    // The backend's cursor counts y from the top while the test's points count from the bottom:
    // the button's 560 becomes 160.
    void PointAt(Vec2 screen) { backend->SetCursor({screen.x, 720 - screen.y}); }
    Vec2 Walker() const {
        engine::Vec3 p = world.Find("Walker")->transform().position();
        return {p.x, p.y};
    }
    std::string Label() const { return world.Find("ClicksLabel")->GetComponent<engine::Text>()->text; }
    // A world without an audio system counts as silent.
    bool ClickSounding() const {
        return world.GetSystem<engine::AudioSystem>() &&
               world.GetSystem<engine::AudioSystem>()->IsPlayingAsSound(panel->ClickSound);
    }

    // Declared before world and therefore destroyed after it, because the world is given its
    // address.
    engine::SceneFiles files;
    engine::World world;
    std::shared_ptr<engine::ScriptedInputBackend> backend = std::make_shared<engine::ScriptedInputBackend>();
    holdout::DemoClickPanel* panel = nullptr;
};

TEST_F(InputFixture, AClickOnTheButtonCountsOnTheLabelAndPlaysTheClickWithoutMovingTheWorld) {
    ASSERT_TRUE(panel->ClickSound) << "the fixture's click sound loads";
    EXPECT_EQ(Label(), "Clicks: 0");
    PointAt(kButton);
    backend->SetMouseButton(engine::mouse::Left, true);
    Frames(1);
    EXPECT_TRUE(world.GetSystem<engine::UiSystem>()->pressTakenByUi());
    EXPECT_EQ(Label(), "Clicks: 0") << "a click is a press and a release on the button";
    backend->SetMouseButton(engine::mouse::Left, false);
    Frames(1);
    EXPECT_EQ(Label(), "Clicks: 1");
    EXPECT_TRUE(ClickSounding()) << "the click plays as a sound";
    EXPECT_EQ(world.GetSystem<engine::AudioSystem>()->backend().name(), "silent") << "no device in tests";

    // Pressed on the button and let go beside it: no click.
    backend->SetMouseButton(engine::mouse::Left, true);
    Frames(1);
    // The pointer moves in a frame of its own while the button is still held, so the release
    // happens away from the place of the press.
    PointAt(kButton + Vec2{300, 0});
    Frames(1);
    backend->SetMouseButton(engine::mouse::Left, false);
    Frames(1);
    EXPECT_EQ(Label(), "Clicks: 1");

    Frames(60);
    EXPECT_FALSE(ClickSounding()) << "a second later the short click is over";
    EXPECT_EQ(Walker(), (Vec2{0, -100})) << "nothing steered the walker";
}

TEST_F(InputFixture, KeysAndTheJoystickSteerTheWalkerAndEscapeAsksForThePause) {
    backend->SetKey(KeyOf('D'), true);
    // Thirty frames are half a second, which at speed 120 makes 60 units.
    Frames(30);
    backend->SetKey(KeyOf('D'), false);
    // The distance expected below covers 30 frames only, so this frame also shows that a released
    // key moves nothing.
    Frames(1);
    EXPECT_NEAR(Walker().x, kSpeed * 30 * kFrame, 1e-3) << "half a second to the right";
    EXPECT_NEAR(Walker().y, -100, 1e-3);

    backend->SetKey(KeyOf('S'), true);
    backend->SetKey(KeyOf('A'), true);
    Frames(30);
    backend->ReleaseAll();
    Frames(1);
    // The 60 units of half a second are shared between two axes, 60 / 1.414 or about 42.4 on each,
    // which leaves the walker near x 17.6 and y -142.4.
    const float diagonal = kSpeed * 30 * kFrame / std::sqrt(2.f);
    EXPECT_NEAR(Walker().x, kSpeed * 30 * kFrame - diagonal, 1e-2) << "a diagonal is no faster";
    EXPECT_NEAR(Walker().y, -100 - diagonal, 1e-2);

    // The joystick: pressed half way up, then dragged to the right beyond its rim.
    Vec2 before = Walker();
    // Half deflection at 50 from the centre puts the rim at 100; half a second at half speed then
    // gives 30 units.
    PointAt(kStickCentre + Vec2{0, 50});
    backend->SetMouseButton(engine::mouse::Left, true);
    Frames(30);
    EXPECT_NEAR(Walker().y - before.y, 0.5f * kSpeed * 30 * kFrame, 1e-2) << "half deflection up";
    // Four times the rim's distance must still give 60 units, not 240. The pointer is back at the
    // centre's height, so the whole deflection is sideways.
    PointAt(kStickCentre + Vec2{400, 0});
    Frames(30);
    EXPECT_NEAR(Walker().x - before.x, kSpeed * 30 * kFrame, 1e-2) << "full deflection to the right";
    backend->SetMouseButton(engine::mouse::Left, false);
    Frames(1);
    // Taken after the frame that sees the release, so the ten frames that follow must add nothing.
    Vec2 rest = Walker();
    Frames(10);
    EXPECT_EQ(Walker(), rest) << "let go, the stick reads nothing";
    EXPECT_EQ(Label(), "Clicks: 0") << "the stick is no button";

    auto* notice = world.Find("Panel")->GetComponent<holdout::DemoPauseNotice>();
    backend->SetKey(engine::key::Escape, true);
    Frames(5);
    backend->SetKey(engine::key::Escape, false);
    Frames(1);
    EXPECT_EQ(notice->Requests, 1) << "once per press, however long it is held";
    // The comma operator connects the pad first and only then fetches its state.
    engine::GamepadState* pad = (backend->ConnectGamepad(0), backend->gamepad(0));
    // Written straight into the pad's state and held for both frames below, yet it may add only
    // one request to the one from Escape.
    pad->buttons[engine::pad::Start] = 1;
    Frames(2);
    EXPECT_EQ(notice->Requests, 2) << "a gamepad's Start asks as well";
}

} // namespace

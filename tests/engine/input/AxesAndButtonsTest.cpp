/*
 * Checks what game code reads from the input system while a scripted backend plays the part of the
 * devices. A test changes keys, sticks, touches or the cursor on the backend, calls Frame() so
 * that the system polls it, and then reads axes, buttons or pointers. A change on the backend
 * shows only after the next Frame(), so the order of change, frame and read matters throughout.
 * Names end in the player's number, except that player 1's axes carry none.
 */
#include "InputFixture.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using engine::Vec2;
namespace key = engine::key;
namespace pad = engine::pad;

namespace {

using Axes = test::InputWorld;

// One key is held at a time and eight axes are read, so a key that also leaked into another
// player's axis would fail here.
TEST_F(Axes, EachPlayersKeyGroupDrivesItsOwnAxes) {
    struct Case {
        int key;
        const char* axis;
        float value;
    };
    const Case cases[] = {
        {key::Letter('D'), "Horizontal", 1},   {key::Letter('A'), "Horizontal", -1},
        {key::Letter('W'), "Vertical", 1},     {key::Letter('S'), "Vertical", -1},
        {key::Right, "Horizontal2", 1},        {key::Up, "Vertical2", 1},
        {key::Letter('J'), "Horizontal3", -1}, {key::Letter('K'), "Vertical3", -1},
        {key::Keypad(6), "Horizontal4", 1},    {key::Keypad(8), "Vertical4", 1},
    };
    const char* axes[] = {"Horizontal",  "Vertical",  "Horizontal2", "Vertical2",
                          "Horizontal3", "Vertical3", "Horizontal4", "Vertical4"};
    for (const Case& c : cases) {
        // Without this the key of the case before would stay down: D and A together would read 0
        // where the second case expects -1.
        backend->ReleaseAll();
        backend->SetKey(c.key, true);
        Frame();
        for (const char* axis : axes)
            EXPECT_EQ(engine::Input::GetAxis(axis), std::string(axis) == c.axis ? c.value : 0)
                << engine::KeyName(c.key) << " read on " << axis;
    }
}

TEST_F(Axes, OppositeKeysCancelAndDiagonalsAreNoFasterThanStraightLines) {
    backend->SetKey(key::Letter('A'), true);
    backend->SetKey(key::Letter('D'), true);
    Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), 0);

    backend->SetKey(key::Letter('A'), false);
    backend->SetKey(key::Letter('W'), true);
    Frame();
    // W and D give (1, 1), which is about 1.414 long; scaled to length 1, each part is about
    // 0.7071.
    EXPECT_NEAR(input.GetAxis("Horizontal"), std::sqrt(0.5f), 1e-5);
    EXPECT_NEAR(input.GetAxis("Vertical"), std::sqrt(0.5f), 1e-5);
}

TEST_F(Axes, BuildButtonsGoDownAreHeldAndGoUpOverFrames) {
    // The key's state set before a frame, and the three answers expected after it. Down is true
    // only in the first frame of a press and up only in the first frame after it, when hold is
    // already false. The last step presses again to show that a new press gives a new down edge.
    struct Step {
        bool held;
        bool down, hold, up;
    };
    const Step steps[] = {
        {false, false, false, false}, {true, true, true, false},    {true, false, true, false},
        {false, false, false, true},  {false, false, false, false}, {true, true, true, false},
    };
    int frame = 0;
    for (const Step& s : steps) {
        backend->SetKey(key::Enter, s.held);
        Frame();
        EXPECT_EQ(input.GetButtonDown("Build2"), s.down) << "frame " << frame;
        EXPECT_EQ(input.GetButton("Build2"), s.hold) << "frame " << frame;
        EXPECT_EQ(input.GetButtonUp("Build2"), s.up) << "frame " << frame;
        EXPECT_FALSE(input.GetButton("Build1")) << "Enter belongs to player 2";
        ++frame;
    }
}

// Every player button is its name and the player's number; a gamepad's trigger counts as pressed
// past half-way, and one key may serve two buttons (the shop's offers and the construction
// window's entries).
TEST_F(Axes, EachPlayerButtonAnswersToItsKeysAndToTheGamepad) {
    struct Case {
        const char* button;
        std::function<void(bool)> press;
    };
    // The first gamepad to connect becomes player 1's, which is why the gamepad cases below use
    // buttons that end in 1.
    backend->ConnectGamepad(0);
    // A released trigger rests at -1, not 0. On the range from -1 to 1 half-way is 0, so the 0.8
    // used below counts as a press.
    backend->gamepad(0)->axes[pad::LeftTrigger] = -1;
    const Case cases[] = {
        {"Shop1", [&](bool on) { backend->SetKey(key::Letter('Q'), on); }},
        {"BuyWeapon1", [&](bool on) { backend->SetKey(key::Digit(1), on); }},
        {"FirstEntry1", [&](bool on) { backend->SetKey(key::Digit(1), on); }},
        {"BuyFactory2", [&](bool on) { backend->SetKey(key::PageDown, on); }},
        {"Cancel3", [&](bool on) { backend->SetKey(key::Letter('U'), on); }},
        {"Shop1", [&](bool on) { backend->gamepad(0)->buttons[pad::Y] = on; }},
        {"Construct1", [&](bool on) { backend->gamepad(0)->axes[pad::LeftTrigger] = on ? 0.8f : -1.0f; }},
    };
    // Each case takes two frames, one for the down edge and one for the up edge. The release also
    // prepares the next case: BuyWeapon1 and FirstEntry1 share a key, and the second needs it up
    // first to see a new press.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        c.press(true);
        Frame();
        EXPECT_TRUE(input.GetButtonDown(c.button));
        c.press(false);
        Frame();
        EXPECT_TRUE(input.GetButtonUp(c.button));
        EXPECT_FALSE(input.GetButton(c.button));
    }
    // -0.2 is 40 percent of the way from -1 to 1, short of half-way.
    backend->gamepad(0)->axes[pad::LeftTrigger] = -0.2f;
    Frame();
    EXPECT_FALSE(input.GetButton("Construct1")) << "a trigger barely pulled";
}

// A window's backend answers a key tapped between two frames once only (sticky keys): both
// buttons that key serves still see the tap.
TEST_F(Axes, AKeyTappedBetweenFramesReachesEveryButtonItServes) {
    // The first question about the tapped key is answered with true and forgets the tap, so a
    // second one in the same frame gets false. The input system therefore has to ask once per key
    // and frame and share the answer among the buttons; asking once per button would lose the tap
    // for FirstEntry1 or BuyWeapon1.
    class StickyBackend : public engine::InputBackend {
    public:
        bool KeyDown(int key) const override {
            if (key != tapped) return false;
            tapped = -1;
            return true;
        }
        bool MouseButtonDown(int) const override { return false; }
        Vec2 CursorPosition() const override { return {}; }
        Vec2 WindowSize() const override { return {1280, 720}; }
        bool HasMouse() const override { return false; }
        std::vector<engine::TouchPoint> Touches() const override { return {}; }
        bool GamepadPresent(int) const override { return false; }
        bool GetGamepadState(int, engine::GamepadState&) const override { return false; }
        // Mutable because KeyDown is const in the interface, yet has to use up the tap; -1 means
        // that no tap is waiting.
        mutable int tapped = -1;
    };
    auto sticky = std::make_shared<StickyBackend>();
    input.SetBackend(sticky);
    sticky->tapped = key::Digit(1);
    Frame();
    EXPECT_TRUE(input.GetButtonDown("BuyWeapon1"));
    EXPECT_TRUE(input.GetButtonDown("FirstEntry1"));
}

// Reads come from the state taken at the frame's poll, not from the device, so code that runs
// early and late in a frame sees the same input.
TEST_F(Axes, TheStateHoldsForTheWholeFrame) {
    backend->SetKey(key::Letter('E'), true);
    Frame();
    backend->SetKey(key::Letter('E'), false); // let go between two reads of the same frame
    EXPECT_TRUE(input.GetButtonDown("Build1"));
    // E is up on the backend by now. If this poll took a new state, the down edge would be gone
    // and an up edge would stand in its place.
    input.Poll(world);
    EXPECT_TRUE(input.GetButtonDown("Build1")) << "a second poll in the same frame changes nothing";
}

TEST_F(Axes, GamepadsTakeFreePlayerSlotsInTheOrderTheyAreConnected) {
    backend->ConnectGamepad(3);
    // A frame after each connection lets the system meet the gamepads one by one: number 3 comes
    // first and gets player 1, though its index is the higher one.
    Frame();
    backend->ConnectGamepad(0);
    Frame();
    EXPECT_EQ(input.PlayerOfGamepad(3), 1);
    EXPECT_EQ(input.PlayerOfGamepad(0), 2);

    backend->gamepad(0)->axes[pad::LeftX] = -1;
    backend->gamepad(0)->axes[pad::LeftY] = 0.1f; // below the dead zone on its own, not as part of a push
    backend->gamepad(3)->buttons[pad::DpadUp] = 1;
    backend->gamepad(3)->buttons[pad::A] = 1;
    Frame();
    // The dead zone is measured on the stick as a whole. (-1, 0.1) is about 1.005 long, so it
    // passes and is cut to length 1: -1 / 1.005 is -0.995 and 0.1 / 1.005 is 0.0995. The vertical
    // part changes sign, as the gamepad counts down as positive.
    EXPECT_NEAR(input.GetAxis("Horizontal2"), -0.995f, 1e-3);
    EXPECT_NEAR(input.GetAxis("Vertical2"), -0.0995f, 1e-3) << "stick down is negative";
    EXPECT_EQ(input.GetAxis("Vertical"), 1) << "the d-pad moves too";
    EXPECT_TRUE(input.GetButtonDown("Build1"));

    backend->DisconnectGamepad(3);
    backend->ConnectGamepad(5);
    // The loss of one gamepad and the arrival of another are handled in the same frame, the slot
    // being freed before it is given out.
    Frame();
    EXPECT_EQ(input.PlayerOfGamepad(5), 1) << "the freed slot is taken again";
    EXPECT_EQ(input.PlayerOfGamepad(0), 2) << "the others keep theirs";
    // Gamepad 3 left with its d-pad still held; the player's axis must not keep that push.
    EXPECT_EQ(input.GetAxis("Vertical"), 0);
}

// A deflection inside the dead zone gives exactly 0, so a worn or resting stick doesn't make a
// player creep.
TEST_F(Axes, SmallStickDeflectionsReadAsZero) {
    backend->ConnectGamepad(0);
    backend->gamepad(0)->axes[pad::LeftX] = 0.15f;
    Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), 0);
}

// The request lasts for the one frame in which a press begins. The steps with an empty change keep
// the key or button held for another frame, and the release in between must not ask either.
TEST_F(Axes, EscapeOrStartAskForThePauseOnceAPress) {
    backend->ConnectGamepad(2);
    const std::vector<std::pair<std::function<void()>, bool>> steps = {
        {[&] { backend->SetKey(key::Escape, true); }, true},
        {[] {}, false},
        {[&] { backend->SetKey(key::Escape, false); }, false},
        {[&] { backend->gamepad(2)->buttons[pad::Start] = 1; }, true},
        {[] {}, false},
    };
    int frame = 0;
    for (auto& [change, requested] : steps) {
        change();
        Frame();
        EXPECT_EQ(engine::Input::pauseRequested(), requested) << "frame " << frame++;
    }
}

TEST_F(Axes, AnOnScreenStickAddsToTheKeys) {
    // Players are counted from 1 here and in PlayerAxes, as in the axis names.
    input.SetVirtualStick(3, {0.5f, -0.25f});
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal3"), 0.5f);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical3"), -0.25f);
    backend->SetKey(key::Letter('L'), true);
    Frame();
    // The key adds 1 to the stick's 0.5, which makes (1.5, -0.25), about 1.52 long before the cut.
    EXPECT_FLOAT_EQ(input.PlayerAxes(3).Length(), 1) << "cut to a length of 1";
}

// The four names fail in different ways: a player number too high, the wrong case, a player number
// too low and a button that doesn't exist. D is held so that "horizontal" would read 1 if case
// were ignored.
TEST_F(Axes, UnknownNamesReadZeroAndAreReported) {
    engine::Log::ClearRecent();
    backend->SetKey(key::Letter('D'), true);
    Frame();
    EXPECT_EQ(input.GetAxis("Horizontal5"), 0);
    EXPECT_EQ(input.GetAxis("horizontal"), 0);
    EXPECT_FALSE(input.GetButton("Build0"));
    EXPECT_FALSE(input.GetButtonDown("Fire1"));
    int reports = 0;
    for (auto& e : engine::Log::Recent()) reports += e.text.find("Input: there is no") != std::string::npos;
    EXPECT_EQ(reports, 4);
}

// Positions are turned to y up with the window's height: 600 - 50 gives 550 for the mouse and 600
// - 500 gives 100 for the finger. The mouse comes first in the list and touches follow it.
TEST_F(Axes, PointersArriveInScreenCoordinatesWithPressAndReleaseEdges) {
    backend->SetWindowSize({800, 600});
    backend->SetCursor({100, 50}); // window coordinates, y down
    backend->SetMouseButton(engine::mouse::Left, true);
    backend->SetTouch(7, {400, 500});
    Frame();
    ASSERT_EQ(input.pointers().size(), 2u);
    EXPECT_EQ(input.mousePosition(), (Vec2{100, 550}));
    EXPECT_TRUE(input.GetMouseButtonDown(engine::mouse::Left));
    const engine::PointerState& finger = input.pointers()[1];
    EXPECT_EQ(finger.id, 7);
    EXPECT_EQ(finger.position, (Vec2{400, 100}));
    EXPECT_TRUE(finger.pressed);

    backend->ReleaseTouch(7);
    backend->SetMouseButton(engine::mouse::Left, false);
    Frame();
    ASSERT_EQ(input.pointers().size(), 2u);
    EXPECT_TRUE(input.pointers()[0].released);
    EXPECT_TRUE(input.pointers()[1].released) << "a lifted finger is reported once more, as released";
    EXPECT_TRUE(input.GetMouseButtonUp(engine::mouse::Left));
    Frame();
    // The finger's released entry lasts one frame; the mouse stays in the list with no button
    // held.
    EXPECT_EQ(input.pointers().size(), 1u);
}

} // namespace

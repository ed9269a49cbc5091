/*
 * Drives the on-screen stick of the fixture scene with mouse and touches, and reads back both the
 * input axes it feeds and the place of its knob. A drag is a Press followed by moves with the
 * button still held, ended by Release. Offsets are given from kCentre; the rim is 100 pixels away,
 * so inside it an offset divided by 100 is the expected axis pair.
 */
#include "engine/ui/Joystick.h"

#include "UiFixture.h"

using engine::Vec2;

namespace {

// The fixture's "Joystick1": 200 x 200, centred at (150, 150) on the screen, its knob "Knob".
constexpr Vec2 kCentre{150, 150};

class Stick : public test::UiScene {
protected:
    void Drag(Vec2 screen) {
        MoveTo(screen);
        Frame();
    }
    Vec2 Axes() { return {input->GetAxis("Horizontal"), input->GetAxis("Vertical")}; }
    Vec2 Knob() { return Object("Joystick1/Knob").GetComponent<engine::RectTransform>()->screenPosition(); }
};

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
}

TEST_F(Stick, DraggingTheStickDrivesItsPlayersAxes) {
    Press(kCentre + Vec2{50, 0});
    ExpectNear(Axes(), {0.5f, 0}, "half way to the right edge");
    ExpectNear(Knob(), kCentre + Vec2{50, 0}, "the knob follows");
    EXPECT_TRUE(ui->pressTakenByUi());

    Drag(kCentre + Vec2{0, -100});
    ExpectNear(Axes(), {0, -1}, "at the lower edge");
    // The offset is 500 long, so it is cut to its direction (300/500, 400/500), and the knob stops
    // at 100 times that.
    Drag(kCentre + Vec2{300, 400});
    ExpectNear(Axes(), {0.6f, 0.8f}, "beyond the edge: the direction, at full deflection");
    ExpectNear(Knob(), kCentre + Vec2{60, 80}, "the knob stays on the rim");
    EXPECT_EQ(input->GetAxis("Horizontal2"), 0) << "other players are not touched";

    Release();
    ExpectNear(Axes(), {0, 0}, "let go");
    ExpectNear(Knob(), kCentre, "the knob returns");
}

TEST_F(Stick, HidingThePanelLetsGo) {
    Press(kCentre + Vec2{-100, 0});
    ExpectNear(Axes(), {-1, 0}, "held");
    // The stick's image is switched off by itself as well as through its parent, so showing the
    // parent later does not bring it back.
    Object("Joystick1/Stick").SetActive(false);
    Object("Joystick1").SetActive(false);
    Frame();
    ExpectNear(Axes(), {0, 0}, "a computer partner's or a dead hero's stick reads nothing");
    Release();
    Object("Joystick1").SetActive(true);
    Press(kCentre + Vec2{-100, 0});
    ExpectNear(Axes(), {0, 0}, "its stick image is still hidden, so nothing catches the press");
}

TEST_F(Stick, TheStickNumberComesFromTheNameUnlessSet) {
    auto* stick = Object("Joystick1").GetComponent<engine::Joystick>();
    EXPECT_EQ(stick->playerNumber(), 1);
    // A number set here wins over the 1 read from the name, and moves the output to the axes
    // ending in 3.
    stick->player = 3;
    Press(kCentre + Vec2{0, 100});
    EXPECT_FLOAT_EQ(input->GetAxis("Vertical3"), 1);
    EXPECT_FLOAT_EQ(input->GetAxis("Vertical"), 0);
}

TEST_F(Stick, ASecondFingerDoesNotTakeOverAHeldStick) {
    backend->SetHasMouse(false);
    backend->SetTouch(1, {kCentre.x + 100, 720 - kCentre.y});
    Frame();
    // This finger lands on the top of the rim; were it to take the stick over, the axes would read
    // (0, 1).
    backend->SetTouch(2, {kCentre.x, 720 - (kCentre.y + 100)});
    Frame();
    ExpectNear(Axes(), {1, 0}, "the first finger keeps it");
    backend->ReleaseTouch(2);
    Frame();
    ExpectNear(Axes(), {1, 0}, "lifting the second finger changes nothing");
    backend->ReleaseTouch(1);
    Frame();
    ExpectNear(Axes(), {0, 0}, "lifting the first lets go");
}

} // namespace

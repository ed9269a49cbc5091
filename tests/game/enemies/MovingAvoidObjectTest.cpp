#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "game/enemies/ZombieScr.h"
#include "game/toolkit/UniScrs.h"
#include "tests/game/enemies/MoverField.h"

#include <cmath>
#include <vector>

namespace test {
namespace {

using engine::Vec3;
using holdout::MovingAvoidObject;
using holdout::UniScrs;

TEST_F(MoverField, WalksStraightAtTheTargetAndStopsAtTheMinimumDistance) {
    MovingAvoidObject& walker = PlaceWalker({0, -200, 7});
    walker.moveSpeed = 10; // 5 units a frame at 60 frames a second
    for (int i = 0; i < 200; ++i) world->Frame(1.0f / 60);

    Vec3 at = walker.transform().position();
    float d2 = UniScrs::SqrtDistance2(at, hero().position());
    EXPECT_LE(d2, walker.MinDistance);
    EXPECT_GT(std::sqrt(d2), std::sqrt(walker.MinDistance) - 5.01f);
    EXPECT_FLOAT_EQ(at.y, -200);
    EXPECT_EQ(at.z, 0);
    EXPECT_TRUE(walker.CanMove);
    EXPECT_EQ(walker.targetDirectionA, 0);
}

// The walker at (0, -200) looks along +X at the hero; a blocker 60 ahead sits above, on or below
// that line.
struct SwingCase {
    float blockerY;
    int sign;
    float heading;
};

TEST_F(MoverField, SwingsAwayFromTheSideTheBlockersLeanTo) {
    for (SwingCase c : std::vector<SwingCase>{{-190, -1, -30}, {-200, 1, 30}, {-210, 1, 30}}) {
        SCOPED_TRACE(c.blockerY);
        engine::GameObject& blocker = Place("Blocker", {60, c.blockerY, 0});
        MovingAvoidObject& walker = PlaceWalker({0, -200, 0});
        walker.moveSpeed = 0;
        Frames(1);
        EXPECT_EQ(walker.UvorotSign, c.sign);
        EXPECT_FLOAT_EQ(walker.targetDirectionA, c.heading);
        EXPECT_TRUE(walker.CanMove);
        EXPECT_EQ(walker.hits.size(), 1u);
        EXPECT_FLOAT_EQ(walker.blockDirectionV.y,
                        c.blockerY == -200 ? 0.0f : (c.blockerY + 200) / std::hypot(60.0f, c.blockerY + 200));
        world->Destroy(&blocker);
        world->Destroy(&walker.gameObject());
        Frames(1);
    }
}

TEST_F(MoverField, WalledInItStandsUntilALaterReplanFindsAWay) {
    engine::GameObject& east = Place("Wall", {60, -200, 0});
    Place("Wall", {-60, -200, 0});
    Place("Wall", {0, -140, 0}, 90);
    Place("Wall", {0, -260, 0}, 90);
    MovingAvoidObject& walker = PlaceWalker({0, -200, 0});
    walker.moveSpeed = 10;
    Frames(1);
    EXPECT_FALSE(walker.CanMove);
    EXPECT_FLOAT_EQ(walker.targetDirectionA, 360); // twelve swings of 30 round to the target again
    Frames(13);
    EXPECT_EQ(walker.transform().position(), (Vec3{0, -200, 0}));

    world->Destroy(&east);
    Frames(1); // frame 15: still the old plan
    EXPECT_EQ(walker.transform().position(), (Vec3{0, -200, 0}));
    Frames(1); // the fifteenth frame's re-plan
    EXPECT_TRUE(walker.CanMove);
    EXPECT_GT(walker.transform().position().x, 0);
}

// The walker at (0, -200) looks along +X at the hero, with a blocker round its own position. A
// walker standing inside its own collider and the blocker finds every heading blocked; one whose
// collider sits above its position (offset 30) has its own collider off the rays along the X
// axis, so heading 180 meets the blocker alone and counts as free. A collider on a layer the
// walker ignores changes nothing.
struct HemmedCase {
    const char* what;
    float blockerY;
    float ownOffsetY;
    bool ignoredColliderToo;
    bool canMove;
    float heading;
};

TEST_F(MoverField, StandingInsideABlockerEveryHeadingIsBlockedOnlyWhenItsOwnColliderIsThereToo) {
    for (HemmedCase c : std::vector<HemmedCase>{{"inside both, centred", -200, 0, false, false, 360},
                                                {"inside both, blocker above", -195, 0, false, false, -360},
                                                {"own collider off the point", -200, 30, false, true, 180},
                                                {"and an ignored layer there", -200, 30, true, true, 180}}) {
        SCOPED_TRACE(c.what);
        engine::GameObject& blocker = Place("Blocker", {0, c.blockerY, 0});
        engine::GameObject* ignored = nullptr;
        if (c.ignoredColliderToo) {
            ignored = &Place("Blocker", {0, -200, 0});
            ignored->SetLayer(engine::LayerMask::NameToLayer("Items"));
        }
        MovingAvoidObject& walker = PlaceWalker({0, -200, 0});
        walker.gameObject().GetComponent<engine::BoxCollider2D>()->offset = {0, c.ownOffsetY};
        // The stubborn kind, so that the contacts do not push it off the blocker.
        walker.gameObject().GetComponent<holdout::ZombieScr>()->TypeZombie = 17;
        walker.moveSpeed = 0;
        Frames(1);
        EXPECT_EQ(walker.CanMove, c.canMove);
        EXPECT_FLOAT_EQ(walker.targetDirectionA, c.heading);

        // Once the blocker is gone, the next re-plan finds the way to the target.
        world->Destroy(&blocker);
        if (ignored) world->Destroy(ignored);
        Frames(15);
        EXPECT_TRUE(walker.CanMove);
        EXPECT_EQ(walker.targetDirectionA, 0);
        world->Destroy(&walker.gameObject());
        Frames(1);
    }
}

TEST_F(MoverField, KeepsItsHeadingForFifteenFrames) {
    MovingAvoidObject& walker = PlaceWalker({0, -200, 0});
    walker.moveSpeed = 0;
    Frames(1);
    EXPECT_EQ(walker.targetDirectionA, 0);
    hero().SetPosition({-500, -200, 0});
    Frames(14);
    EXPECT_EQ(walker.targetDirectionA, 0);
    EXPECT_EQ(walker.Timer, 15);
    Frames(1);
    EXPECT_FLOAT_EQ(walker.targetDirectionA, 180);
}

TEST_F(MoverField, ReplansSpreadOverFifteenFramesByTheStartDraw) {
    world->random().SetBitSource([] { return 0xFFFFFFFFu; });
    MovingAvoidObject& walker = PlaceWalker({0, -200, 0});
    Frames(1);
    EXPECT_EQ(walker.Timer, 15); // drew 14, then counted its first frame without a re-plan
    EXPECT_FALSE(walker.CanMove);
    Frames(1);
    EXPECT_TRUE(walker.CanMove);
}

struct HoldCase {
    const char* what;
    bool paused, multiplayer, toggleOn;
    int timer;
    bool walks;
};

TEST_F(MoverField, ThePauseStopsEverythingAndTheToggleOnlyTheWalk) {
    for (HoldCase c : std::vector<HoldCase>{{"paused alone", true, false, true, 0, false},
                                            {"paused with two devices", true, true, true, 10, true},
                                            {"switched off", false, false, false, 10, false}}) {
        SCOPED_TRACE(c.what);
        controller().isPaused = c.paused;
        controller().isMultiplayer = c.multiplayer;
        MovingAvoidObject& walker = PlaceWalker({0, -200, 0});
        walker.moveSpeed = 10;
        walker.ToggleOn = c.toggleOn;
        Frames(10);
        EXPECT_EQ(walker.Timer, c.timer);
        EXPECT_EQ(walker.transform().position().x > 0, c.walks);
        world->Destroy(&walker.gameObject());
        Frames(1);
    }
}

struct StripCase {
    Vec3 from, heroAt, expected;
};

TEST_F(MoverField, StaysInsideTheZombiesStrip) {
    controller().MapYMin = -300;
    for (StripCase c : std::vector<StripCase>{{{3090, -200, 0}, {3600, -200, 0}, {3100, -200, 0}},
                                              {{-1130, -200, 0}, {-1600, -200, 0}, {-1140, -200, 0}},
                                              {{0, -290, 0}, {0, -800, 0}, {0, -300, 0}},
                                              {{0, -110, 0}, {0, 400, 0}, {0, -100, 0}}}) {
        SCOPED_TRACE(c.heroAt.x + c.heroAt.y);
        hero().SetPosition(c.heroAt);
        MovingAvoidObject& walker = PlaceWalker(c.from);
        Frames(5);
        Vec3 at = walker.transform().position();
        EXPECT_NEAR(at.x, c.expected.x, 0.01f);
        EXPECT_NEAR(at.y, c.expected.y, 0.01f);
        world->Destroy(&walker.gameObject());
        Frames(1);
    }
}

struct ContactCase {
    int type;
    float endX;
    const char* anim;
};

// A blocker overlapping the walker's right side: it slides left by 6 a step until they part.
TEST_F(MoverField, ContactsPushAwayAndStartTheAttackExceptForTheStubbornKind) {
    for (ContactCase c : std::vector<ContactCase>{{1, -12, "Attack"}, {17, 0, "Walk"}}) {
        SCOPED_TRACE(c.type);
        engine::GameObject& blocker = Place("Blocker", {30, -200, 0});
        MovingAvoidObject& walker = PlaceWalker({0, -200, 3});
        walker.gameObject().GetComponent<holdout::ZombieScr>()->TypeZombie = static_cast<uint8_t>(c.type);
        walker.ToggleOn = false;
        Frames(10);
        EXPECT_FLOAT_EQ(walker.transform().position().x, c.endX);
        EXPECT_FLOAT_EQ(walker.Point.x, c.type == 17 ? 0.0f : -100.0f);
        EXPECT_EQ(UniScrs::GetAnimName(&walker.gameObject()), c.anim);
        world->Destroy(&blocker);
        world->Destroy(&walker.gameObject());
        Frames(1);
    }
}

TEST_F(MoverField, AContactDuringThePauseNeitherPushesNorStartsAnAttack) {
    controller().isPaused = true;
    Frames(1); // the controller holds the level from its next frame
    Place("Blocker", {30, -200, 0});
    MovingAvoidObject& walker = PlaceWalker({0, -200, 0});
    Frames(3);
    EXPECT_EQ(UniScrs::GetAnimName(&walker.gameObject()), "Walk");
    EXPECT_EQ(walker.transform().position().x, 0);
}

} // namespace
} // namespace test

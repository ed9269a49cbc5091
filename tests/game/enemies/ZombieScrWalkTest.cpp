#include "game/presentation/SkeletonOptimize.h"
#include "game/presentation/UpdateManager.h"
#include "tests/game/enemies/ZombieField.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace test {
namespace {

using engine::Vec3;
using holdout::ZombieScr;

TEST_F(ZombieField, SetUpRegistersWithTheOptimiserAndTunesTheMover) {
    world->random().SetBitSource([] { return 0xFFFFFFFFu; }); // every draw at its upper bound
    ZombieScr& zombie = PlaceZombie({0, -200, 0});
    Frames(1);

    auto& optimiser = *world->Find("SkeletonOptimizerObj")->GetComponent<holdout::SkeletonOptimize>();
    ASSERT_EQ(optimiser.components.size(), 1u);
    EXPECT_EQ(optimiser.components[0].get(), &zombie.gameObject());
    EXPECT_TRUE(Skeleton(zombie).manualAdvance);
    auto& scheduled = holdout::UpdateManager::instance->regularArray;
    EXPECT_NE(std::find(scheduled.begin(), scheduled.end(), &zombie), scheduled.end());

    EXPECT_FLOAT_EQ(zombie.WalkSpeed, 3);
    EXPECT_FLOAT_EQ(zombie.AttackDistance, 60);
    EXPECT_FLOAT_EQ(zombie.SqrAttackDistance, 3600);
    EXPECT_FLOAT_EQ(zombie.SqrZombiesDistance, 100);
    EXPECT_FLOAT_EQ(zombie.Hp, zombie.MaxHp);
    EXPECT_EQ(zombie.GmManagerScr.get(), &manager());
    EXPECT_EQ(zombie.BloodFloor.get(), &world->Find("BloodFloor")->transform());
    ASSERT_EQ(zombie.Heroes.size(), 3u); // the bystander is tagged too, but is never a target
    holdout::MovingAvoidObject& mover = Mover(zombie);
    EXPECT_FLOAT_EQ(mover.moveSpeed, 3);
    EXPECT_FLOAT_EQ(mover.MinDistance, 3600);
    EXPECT_EQ(zombie.eventData, Skeleton(zombie).skeletonData->FindEvent("Attack"));
}

// The zombie is held where it is put, so the distances stay as placed: it is at (0, -200).
struct TargetCase {
    const char* what;
    float hero1X, hero2X;
    bool hero1Dead, hero2Dead;
    const char* expected; // nullptr: no target
};

TEST_F(ZombieField, TargetsTheNearestLivingHeroAndKeepsTheEarlierOnATie) {
    ZombieScr& zombie = PlaceZombie({0, -200, 0});
    HoldStill(zombie);
    for (TargetCase c :
         std::vector<TargetCase>{{"nearer second hero", 300, -200, false, false, "Hero2Obj"},
                                 {"the nearer one is down", 300, -200, false, true, "Hero1Obj"},
                                 {"a tie", 250, -250, false, false, "Hero1Obj"},
                                 {"only the second stands", 100, -250, true, false, "Hero2Obj"},
                                 {"all down", 300, -200, true, true, nullptr}}) {
        SCOPED_TRACE(c.what);
        hero(1).transform().SetPosition({c.hero1X, -200, 0});
        hero(2).transform().SetPosition({c.hero2X, -200, 0});
        hero(1).isDie = c.hero1Dead;
        hero(2).isDie = c.hero2Dead;
        Frames(1);
        engine::Transform* expected = c.expected ? &world->Find(c.expected)->transform() : nullptr;
        EXPECT_EQ(zombie.target.get(), expected);
        EXPECT_EQ(Mover(zombie).target.get(), expected);
        EXPECT_EQ(zombie.transform().position(), (Vec3{0, -200, 0}));
    }
}

TEST_F(ZombieField, AHeroThatLosesItsHeroBehaviourIsNoTargetAnyMore) {
    ZombieScr& zombie = PlaceZombie({0, -200, 0});
    HoldStill(zombie);
    hero(2).transform().SetPosition({100, -200, 0});
    Frames(1);
    ASSERT_EQ(zombie.target.get(), &hero(2).transform());
    world->Destroy(&hero(2));
    Frames(2);
    EXPECT_EQ(zombie.target.get(), &hero(1).transform());
}

TEST_F(ZombieField, WithEveryHeroDownItIdlesInPlace) {
    hero(1).isDie = true;
    hero(2).isDie = true;
    ZombieScr& zombie = PlaceZombie({0, -200, 0});
    Seconds(2);
    EXPECT_EQ(zombie.transform().position(), (Vec3{0, -200, 0}));
    EXPECT_EQ(Anim(zombie), "Idle");
}

// Upper-bound draws make the attack distance 60. The aim point is the hero plus (0, DeltaYCenter).
struct RangeCase {
    Vec3 heroAt;
    float deltaYCenter;
    const char* anim;
};

TEST_F(ZombieField, InRangeFromExactlyTheAttackDistanceToTheAimPoint) {
    world->random().SetBitSource([] { return 0xFFFFFFFFu; });
    for (RangeCase c : std::vector<RangeCase>{{{60, -200, 0}, 0, "Attack"},
                                              {{60.01f, -200, 0}, 0, "Walk"},
                                              {{-60, -200, 0}, 0, "Attack"},
                                              {{50, -130, 0}, -70, "Attack"},
                                              {{50, -130, 0}, 0, "Walk"}}) {
        SCOPED_TRACE(c.heroAt.x + c.heroAt.y + c.deltaYCenter);
        hero(1).transform().SetPosition(c.heroAt);
        ZombieScr& zombie = PlaceZombie({0, -200, 0});
        zombie.DeltaYCenter = c.deltaYCenter;
        Frames(1);
        EXPECT_EQ(Anim(zombie), c.anim);
        EXPECT_EQ(Skeleton(zombie).flipX, c.heroAt.x >= 0) << "it faces the hero";
        EXPECT_EQ(Mover(zombie).DeltaXYCenter, (Vec3{0, c.deltaYCenter, 0}));
        Remove(zombie);
    }
}

TEST_F(ZombieField, BeforeItsSetUpAZombieDoesNothing) {
    ZombieScr& zombie = PlaceZombie({0, -200, 0});
    ASSERT_EQ(zombie.Hp, 0) << "without the guard it would die at once";
    zombie.UpdateMe();
    EXPECT_FALSE(zombie.gameObject().destroyQueued());
    EXPECT_EQ(zombie.Timer, 0);
    EXPECT_EQ(zombie.target.get(), nullptr);
    EXPECT_EQ(controller().Money, 0);
}

// Pushed out of the field while stunned (so the mover stands), it is back inside on its next frame.
struct ClampCase {
    Vec3 pushedTo, expected;
};

TEST_F(ZombieField, APushedOutZombieIsClampedBackOnItsNextWalkingFrame) {
    for (ClampCase c : std::vector<ClampCase>{{{3300, -200, 4}, {3100, -200, 0}},
                                              {{-1500, -200, 0}, {-1140, -200, 0}},
                                              {{0, -500, 0}, {0, -350, 0}},
                                              {{0, 20, 0}, {0, -100, 0}}}) {
        SCOPED_TRACE(c.pushedTo.x + c.pushedTo.y);
        ZombieScr& zombie = PlaceZombie({0, -200, 0});
        Frames(1);
        zombie.StopTime = 5;
        zombie.transform().SetPosition(c.pushedTo);
        Frames(1);
        EXPECT_FALSE(Mover(zombie).ToggleOn);
        EXPECT_EQ(zombie.transform().position(), c.expected);
        Remove(zombie);
    }
}

// Two zombies 6 apart (closer than ZombiesDistance 10) check the crowd on their tenth frame: each
// is pushed straight away from the other at WalkSpeed x 30 units a second, its mover switched off,
// until a later check finds them apart.
TEST_F(ZombieField, CrowdedZombiesPushApartAndWalkOnOnceApart) {
    hero(2).isDie = true;
    ZombieScr& left = PlaceZombie({0, -200, 0});
    ZombieScr& right = PlaceZombie({6, -200, 0});
    Frames(9);
    EXPECT_TRUE(left.CanMove);
    float before = left.transform().position().x;
    Frames(1);
    EXPECT_FALSE(left.CanMove);
    EXPECT_FALSE(right.CanMove);
    EXPECT_EQ(left.Point, (Vec3{-50, 0, 0}));
    EXPECT_EQ(right.Point, (Vec3{50, 0, 0}));
    EXPECT_FALSE(Mover(left).ToggleOn);
    EXPECT_FLOAT_EQ(left.transform().position().x, before - 1);

    Frames(9);
    EXPECT_FLOAT_EQ(left.transform().position().x, before - 10) << "pushed on every frame between checks";
    Frames(1);
    EXPECT_TRUE(left.CanMove);
    EXPECT_TRUE(Mover(left).ToggleOn);
    Frames(5);
    EXPECT_GT(left.transform().position().x, before - 10) << "walking to the hero again";
}

// The crowd check pushes when the squared distance is below SqrZombiesDistance, whatever the
// neighbour list is filed by: a negative ZombiesDistance squares to a wide spacing, and a spacing
// set on its own after set-up counts as it stands.
struct SpacingCase {
    const char* what;
    float zombiesDistance;
    float sqrAfterSetUp; // 0: left as set up
    float apart;
    bool pushed;
};

TEST_F(ZombieField, TheCrowdCheckKeepsTheSpacingItSquares) {
    hero(2).isDie = true;
    // Far-off zombies, so that the neighbour list fills cells of its own.
    for (int i = 0; i < 8; ++i) PlaceZombie({1000.0f + 200.0f * static_cast<float>(i), -300, 0});
    for (SpacingCase c :
         std::vector<SpacingCase>{{"the usual spacing, apart", 10, 0, 15, false},
                                  {"the usual spacing, too close", 10, 0, 6, true},
                                  {"a negative spacing", -100, 0, 50, true},
                                  {"a spacing widened after set-up", 10, 150 * 150, 120, true},
                                  {"a spacing that is NaN", 10, NAN, 300, true}}) {
        SCOPED_TRACE(c.what);
        ZombieScr& left = PlaceZombie({0, -200, 0});
        ZombieScr& right = PlaceZombie({c.apart, -200, 0});
        left.ZombiesDistance = c.zombiesDistance;
        Frames(1);
        if (c.sqrAfterSetUp != 0) left.SqrZombiesDistance = c.sqrAfterSetUp;
        Frames(9);
        EXPECT_EQ(left.CanMove, !c.pushed);
        world->Destroy(&left.gameObject());
        world->Destroy(&right.gameObject());
        Frames(1);
    }
}

// Stuck for five seconds (attacking in place), it gets a nudge: lower-bound draws give (-10, -10).
TEST_F(ZombieField, AZombieThatHasNotMovedInFiveSecondsIsNudged) {
    hero(1).transform().SetPosition({30, -200, 0});
    ZombieScr& zombie = PlaceZombie({0, -200, 0});
    Seconds(4.9f);
    EXPECT_EQ(zombie.transform().position(), (Vec3{0, -200, 0}));
    Seconds(0.2f);
    EXPECT_EQ(zombie.transform().position(), (Vec3{-10, -210, 0}));
    EXPECT_EQ(zombie.PrevPos, (Vec3{-10, -210, 0}));
}

} // namespace
} // namespace test

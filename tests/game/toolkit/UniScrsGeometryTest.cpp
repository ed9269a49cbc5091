/*
 * Pins down the angle, distance and vector helpers of UniScrs, and the operations that turn, move
 * and look from an object. Angles are in degrees, counter-clockwise from the positive x axis,
 * except in IsAngleInRange, which works in radians. The first tests call plain functions with
 * fixed inputs and use exact comparison where the result is expected to be exact. The Turning
 * fixture first runs a frame of 0.5 s, because turning and moving scale their speed by the frame
 * time.
 */
#include "engine/core/World.h"
#include "game/toolkit/UniScrs.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Directions come out from 0 up to but not including 360, and two equal points give 0.
TEST(Geometry, DirectionAngles) {
    struct Case {
        Vec2 from, to;
        float expected;
    } cases[] = {
        {{0, 0}, {0, -1}, 270}, {{0, 0}, {-1, 0}, 180}, {{5, 5}, {5, 5}, 0},
        {{0, 0}, {1, 0}, 0},    {{0, 0}, {0, 1}, 90},   {{1, 1}, {2, 2}, 45},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UniScrs::AngleBetween2(c.from, c.to), c.expected) << c.to.x << "," << c.to.y;

    EXPECT_EQ(UniScrs::FindDegree({0, -1, 5}), 270);
    // z plays no part, however large it is.
    EXPECT_EQ(UniScrs::FindDegree({0, -1, -500}), 270);
    EXPECT_EQ(UniScrs::FindDegree({0, 0, 1}), 0);
    EXPECT_EQ(UniScrs::FindDegree({-1, 0, 0}), 180);
    // A direction just below the x axis has a tiny negative angle. Adding 360 to it in float can
    // round up to 360 itself: 1e-7 radians is about 6e-6 degrees, while floats just under 360 lie
    // about 3e-5 apart. The result must still stay below 360.
    for (float below : {-1e-6f, -1e-7f, -1e-30f}) {
        const float a = UniScrs::FindDegree({1, below, 0});
        EXPECT_GE(a, 0) << below;
        EXPECT_LT(a, 360) << below;
    }
}

TEST(Geometry, AngleArithmetic) {
    // The result is the second angle minus the first, brought into -180 up to but not including
    // 180. Here 350 - 10 = 340 becomes -20, the short way round.
    EXPECT_EQ(UniScrs::AngleDifference(10, 350), -20);
    EXPECT_EQ(UniScrs::AngleDifference(350, 10), 20);
    EXPECT_EQ(UniScrs::AngleDifference(0, 180), -180) << "exactly opposite gives -180";
    EXPECT_EQ(UniScrs::AngleDifference(90, 270), -180);
    // -400 + 360 is -40, so an input below -360 stays negative.
    EXPECT_EQ(UniScrs::From180To360(-400), -40) << "one addition only";
    EXPECT_EQ(UniScrs::From180To360(-90), 270);
    EXPECT_EQ(UniScrs::From180To360(45), 45);
    EXPECT_TRUE(UniScrs::IsAngleInRange(0, 1, 7)) << "0 is raised to 2 pi first";
    // 0.5 is left as it is and falls below 1. Raised by 2 pi it would be about 6.78 and inside the
    // range.
    EXPECT_FALSE(UniScrs::IsAngleInRange(0.5f, 1, 7));
    // The % operator of C++ would give -1 here; modN always lands in 0 to 359 in these cases, also
    // for 725 = 2 * 360 + 5.
    EXPECT_EQ(UniScrs::modN(-1), 359);
    EXPECT_EQ(UniScrs::modN(360), 0);
    EXPECT_EQ(UniScrs::modN(725), 5);
}

TEST(Geometry, AngleWindowsInWholeDegrees) {
    struct Case {
        // delta is the full width of the window, half of it on each side of angle, and both ends
        // belong to it: 90 with 60 covers 60 to 120.
        float angle, delta, check;
        bool inside;
    } cases[] = {
        {90, 60, 60, true},     {90, 60, 120, true}, {90, 60, 121, false}, {90, 60, 59.9f, false},
        {90, 60, 120.9f, true}, // truncated to 120
        {0, 20, 355, true},     {0, 20, 5, true},    {0, 20, 11, false},   {350, 40, 5, true},
        {350, 40, 15, false},   {180, 360, 0, true}, {180, 0, 180, true},  {180, 0, 181, false},
    };
    // The checked angle loses its fraction first, so 59.9 becomes 59 and falls outside. Windows
    // wrap at 360: 350 with 40 runs from 330 through 0 to 10, holding 5 but not 15. A width of 0
    // holds just the one degree.
    for (const Case& c : cases)
        EXPECT_EQ(UniScrs::IsAngleInDelta(c.angle, c.delta, c.check), c.inside)
            << c.angle << " +- " << c.delta / 2 << " holds " << c.check;
}

TEST(Geometry, DistancesIgnoreZ) {
    // Despite their names, the Sqrt functions return the square: 3 * 3 + 4 * 4 = 25. Compare them
    // with a squared range; DistanceV2Calc below gives the real distance, 5.
    EXPECT_EQ(UniScrs::SqrtDistance2(Vec3(0, 0, 0), Vec3(3, 4, 100)), 25);
    EXPECT_EQ(UniScrs::SqrtDistance2(Vec2(1, 1), Vec2(4, 5)), 25);
    EXPECT_EQ(UniScrs::SqrtMagnitude2(Vec3(3, 4, 9)), 25);
    EXPECT_EQ(UniScrs::SqrtMagnitude2(Vec2(3, 4)), 25);
    EXPECT_EQ(UniScrs::DistanceV2Calc({0, 0}, {3, 4}), 5);
    EXPECT_EQ(UniScrs::V3ToV2({1, 2, 3}), Vec2(1, 2));
    EXPECT_EQ(UniScrs::V2ToV3({1, 2}), Vec3(1, 2, 0));
}

TEST(Geometry, RotationsAndVectors) {
    // Flipping mirrors the angle at the vertical axis: 180 - 30 = 150.
    Quaternion flipped = UniScrs::AngleFlipX(30, true), by150 = Quaternion::AboutZ(150);
    EXPECT_NEAR(flipped.z, by150.z, 1e-6);
    EXPECT_NEAR(flipped.w, by150.w, 1e-6);
    EXPECT_EQ(UniScrs::AngleFlipX(30, false), Quaternion::AboutZ(30));
    EXPECT_NEAR(flipped.ZAngle(), 150, 1e-4);

    Vec3 v = UniScrs::AngleToVector3(90);
    EXPECT_NEAR(v.x, 0, 1e-6);
    EXPECT_NEAR(v.y, 1, 1e-6);
    EXPECT_EQ(v.z, 0);
    Vec3 fromRotation = UniScrs::QuaternToVector3(Quaternion::AboutZ(-90));
    EXPECT_NEAR(fromRotation.x, 0, 1e-6);
    EXPECT_NEAR(fromRotation.y, -1, 1e-6);
    Vec2 d = UniScrs::FindVector2FromDegree(180);
    EXPECT_NEAR(d.x, -1, 1e-6);
    EXPECT_NEAR(d.y, 0, 1e-6);

    // The point lies (1, 0) from the pivot. A quarter turn makes that (0, 1), and adding the pivot
    // back gives (1, 2).
    Vec2 p = UniScrs::RotatePointAroundPivot({2, 1}, {1, 1}, Quaternion::AboutZ(90));
    EXPECT_NEAR(p.x, 1, 1e-6);
    EXPECT_NEAR(p.y, 2, 1e-6);

    // The tables are static and shared by the whole process, so this check has to come before the
    // first CalcCosSin(). They are indexed by whole degrees.
    EXPECT_EQ(UniScrs::_Cos[0], 0) << "zero until filled";
    UniScrs::CalcCosSin();
    EXPECT_EQ(UniScrs::_Cos[0], 1);
    EXPECT_NEAR(UniScrs::_Sin[90], 1, 1e-7);
    EXPECT_NEAR(UniScrs::_Cos[180], -1, 1e-7);
}

class Turning : public ::testing::Test {
protected:
    void SetUp() override {
        world.Frame(0.5f); // the frame time the operations scale by
        obj = world.CreateObject("Turret");
    }
    engine::World world;
    GameObject* obj = nullptr;
};

TEST_F(Turning, RotateToPointTurnsAtMostSpeedTimesFrameTime) {
    // The goal is the direction to the target minus plus, and one call covers at most speed * 0.5
    // degrees of the way. From 10 at speed 20 that is 10 degrees, which goes down to 0 because the
    // goal lies just below 360.
    struct Case {
        float start, speed, plus;
        Vec2 target;
        float expected;
    } cases[] = {
        {0, 10000, 0, {0, 10}, 90},    // large speed lands on the target
        {0, 0, 0, {0, 10}, 0},         // no speed, no turn
        {0, 20, 0, {0, 10}, 10},       // 0.5 s at 20 degrees per second
        {10, 20, 0, {10, -0.001f}, 0}, // the short way round, through 0
        {0, 10000, 90, {0, 10}, 0},    // artwork drawn facing up
        {350, 40, 0, {10, 0}, 0},      // within reach: the target angle itself
        {0, 10000, 90, {10, 0}, -90},  // which may lie outside 0..360
    };
    for (const Case& c : cases) {
        obj->transform().SetRotation(c.start);
        // The object stays at the origin, so the direction to the target is simply that of the
        // target's coordinates.
        UniScrs::RotateToPoint(*obj, c.target, c.speed, c.plus);
        EXPECT_NEAR(obj->transform().rotation(), c.expected, 1e-3)
            << c.start << " towards " << c.target.x << "," << c.target.y;
    }
}

TEST_F(Turning, MoveToAngleKeepsZ) {
    obj->transform().SetPosition({1, 1, 7});
    // The direction is 0 + 90 degrees, straight up, and 10 units per second over 0.5 s lift y from
    // 1 to 6.
    UniScrs::MoveToAngle(*obj, 0, 10, 90);
    Vec3 p = obj->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 6, 1e-5);
    EXPECT_EQ(p.z, 7);
}

TEST_F(Turning, FieldOfView) {
    GameObject* target = world.CreateObject("Zombie");
    target->transform().SetPosition({100, 0, 0});
    obj->transform().SetRotation(0);
    // The target is exactly 100 away and straight ahead. The reach includes its limit, so 100 sees
    // it and 99 does not.
    EXPECT_TRUE(UniScrs::IsObjectInField(*obj, *target, 90, 100));
    EXPECT_FALSE(UniScrs::IsObjectInField(*obj, *target, 90, 99));
    EXPECT_FALSE(UniScrs::IsObjectInField(*obj, *target, 90, 100, 180)) << "looking the other way";
    // This overload takes the viewing angle before the target. Facing away does not matter with a
    // full 360 degrees of view, but with 90 degrees, as in the next check, the target is out of
    // sight.
    EXPECT_TRUE(UniScrs::IsObjectInField(*obj, 180, *target, 360, 100));
    EXPECT_FALSE(UniScrs::IsObjectInField(obj->transform(), 180, *target, 90, 1000));
    // The point lies at 90 degrees and 50 units away. The last argument turns the narrow 10 degree
    // view onto it; without that argument the view points along 0 and misses.
    EXPECT_TRUE(UniScrs::IsPointInField(*obj, {0, 50}, 10, 60, 90));
    EXPECT_FALSE(UniScrs::IsPointInField(*obj, {0, 50}, 10, 60));
}

} // namespace
} // namespace holdout

#include "game/heroes/CameraMove.h"

#include "game/heroes/HeroScr.h"
#include "tests/game/heroes/HeroesLevel.h"

#include <cmath>

namespace holdout {
namespace {

using engine::Vec3;

// "CameraGame_level": the camera at x 0 over a 3200-wide view of the field [-3000, 5000], heroes of
// players 1 and 2 at x 0 and 1000 and a partner at 2000.
class CameraMoveLevel : public test::HeroesLevel {
protected:
    void SetUp() override {
        HeroesLevel::SetUp();
        Start("CameraGame_level");
    }
    CameraMove& camera() { return Get<CameraMove>("Main Camera"); }
    float CameraX() { return At("Main Camera").x; }
};

TEST_F(CameraMoveLevel, PublishesTheViewOfItsCamera) {
    EXPECT_NEAR(camera().frustumHeight, 1600, 0.01);
    EXPECT_NEAR(camera().frustumWidth, 3200, 0.01);
    EXPECT_NEAR(camera().RightBoard - camera().LeftBoard, 3200, 0.01);
    EXPECT_NEAR(camera().LeftBoard, CameraX() - 1600, 0.01);
    EXPECT_EQ(camera().Heroes.size(), 3u);
}

// Only the living players' heroes count: the partner at 2000 does not pull the mean.
TEST_F(CameraMoveLevel, FollowsTheMeanOfTheLivingHumanHeroesAtUpTo1000PerSecond) {
    float before = CameraX();
    Frames(1);
    EXPECT_EQ(camera().HeroesCount, 2);
    EXPECT_NEAR(CameraX() - before, 1000.0f / 60, 0.01);
    Frames(60);
    EXPECT_NEAR(CameraX(), 500, 0.01);
    EXPECT_EQ(At("Main Camera").y, 0);

    Get<HeroScr>("Hero2Obj").isDie = true;
    Frames(1);
    EXPECT_EQ(camera().HeroesCount, 1);
    EXPECT_NEAR(CameraX(), 500 - 1000.0f / 60, 0.01);
    Frames(60);
    EXPECT_NEAR(CameraX(), 0, 0.01);
}

TEST_F(CameraMoveLevel, StaysPutWithOnlyThePartnerLeftEvenWhenShaken) {
    world->Destroy(world->Find("Hero1Obj"));
    world->Destroy(world->Find("Hero2Obj"));
    Frames(1);
    Vec3 before = At("Main Camera");
    camera().Shake(50);
    Frames(20);
    EXPECT_EQ(camera().HeroesCount, 0);
    EXPECT_EQ(At("Main Camera"), before);
}

// A 1600-wide view over a field starting at -1040 stops with its left edge there.
TEST_F(CameraMoveLevel, KeepsTheViewInsideTheField) {
    camera().MinX = -1040;
    world->Find("Main Camera")->transform().SetPosition({0, 0, 400});
    for (const char* hero : {"Hero1Obj", "Hero2Obj"})
        world->Find(hero)->transform().SetPosition({-1040, -200, 0});
    float least = CameraX();
    for (int f = 0; f < 120; ++f) {
        Frames(1);
        least = std::fmin(least, CameraX());
    }
    EXPECT_NEAR(camera().frustumWidth, 1600, 0.01);
    EXPECT_NEAR(least, -240, 0.01);
    EXPECT_GE(least, -240.001);
    EXPECT_NEAR(camera().LeftBoard, -1040, 0.01);
}

// A second shake restarts the count and replaces the strength; the offset changes on the frames
// where an even number of frames remain, stays within the strength, and ends after 10 frames.
TEST_F(CameraMoveLevel, ALaterShakeRestartsTheCountWithItsOwnStrength) {
    camera().Shake(5);
    Frames(1);
    camera().Shake(2);
    EXPECT_EQ(camera().ShakeTime, 10);
    EXPECT_EQ(camera()._PowerShake, 2);
    int shaking = 0, changes = 0;
    Vec3 offset = camera().RandomVector;
    while (camera().ShakeTime > 0 && shaking < 100) {
        bool even = std::fmod(camera().ShakeTime, 2.0f) == 0;
        Frames(1);
        ++shaking;
        Vec3 now = camera().RandomVector;
        EXPECT_LE(std::fabs(now.x), 2);
        EXPECT_LE(std::fabs(now.y), 2);
        EXPECT_EQ(now.z, 0);
        if (!even) {
            EXPECT_EQ(now, offset) << "frame " << shaking;
        }
        changes += even;
        offset = now;
    }
    EXPECT_EQ(shaking, 10);
    EXPECT_EQ(changes, 5);
    Frames(1);
    EXPECT_EQ(camera().RandomVector, Vec3{});
}

// With the heroes left of what the view may show the camera rests on its limit; the limit widens
// by the shake offset, so a shake there is not cut off.
TEST_F(CameraMoveLevel, AShakeAtTheLimitGoesPastIt) {
    camera().MinX = 200;
    Frames(1);
    ASSERT_NEAR(CameraX(), 1800, 0.01);
    camera().Shake(40);
    float least = CameraX();
    for (int f = 0; f < 10; ++f) {
        Frames(1);
        least = std::fmin(least, CameraX());
        EXPECT_GE(CameraX(), 1760 - 0.001);
    }
    EXPECT_LT(least, 1800);
    Frames(2);
    EXPECT_NEAR(CameraX(), 1800, 0.01);
}

} // namespace
} // namespace holdout

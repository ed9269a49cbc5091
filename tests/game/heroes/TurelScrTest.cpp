#include "game/heroes/TurelScr.h"

#include "game/heroes/BulletScr.h"
#include "tests/game/heroes/BulletField.h"

#include <ostream>
#include <string>

namespace holdout {
namespace {

using Turrets = test::BulletField;

struct SideCase {
    const char* what;
    bool isFlip;
    engine::Vec2 zombie; // from the turret
    bool aimed;
};
void PrintTo(const SideCase& c, std::ostream* os) {
    *os << c.what;
}

class TurretSight : public test::BulletField, public ::testing::WithParamInterface<SideCase> {};

// A turret looks only to the side it faces and only closer than 700 units.
TEST_P(TurretSight, AimsAtZombiesOnItsSideWithinRange) {
    const SideCase& c = GetParam();
    auto& turret = *Place("TurretGun", {1000, -200, 0}).GetComponent<TurelScr>();
    turret.IsFlip = c.isFlip;
    ZombieScr& zombie = Zombie({1000 + c.zombie.x, -200 + c.zombie.y, 0});
    Frames(2);
    EXPECT_EQ(turret.target == &zombie.transform(), c.aimed) << c.what;
    EXPECT_EQ(turret.target == nullptr, !c.aimed) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TurretSight,
    ::testing::Values(SideCase{"facing right, 10 units to its left", false, {-10, 0}, false},
                      SideCase{"facing right, 699 units ahead", false, {699, 0}, true},
                      SideCase{"facing right, 700 units ahead", false, {700, 0}, false},
                      SideCase{"facing right, up and ahead", false, {300, 300}, true},
                      SideCase{"facing left, 300 units to its left", true, {-300, 0}, true},
                      SideCase{"facing left, 10 units to its right", true, {10, 0}, false}));

// Of two zombies in range the later one in the zombie list is aimed at, not the nearer one.
TEST_F(Turrets, AimsAtTheLastZombieInTheListNotTheNearest) {
    auto& turret = *Place("TurretGun", {0, 0, 0}).GetComponent<TurelScr>();
    Zombie({100, 0, 0});
    ZombieScr& later = Zombie({600, 0, 0});
    Frames(2);
    EXPECT_EQ(turret.target, &later.transform());
}

// Facing right it fires from the first muzzle every half second, a bullet of damage 1 along the
// gun, which turns towards the target at 10 degrees a second.
TEST_F(Turrets, FiresAlongItsGunEveryHalfSecondWhileItHasATarget) {
    auto& turret = *Place("TurretGun", {0, 0, 0}).GetComponent<TurelScr>();
    Zombie({400, 430, 0}); // 45 degrees up from the gun
    int frames = 0;
    while (!turret.bul && frames < 60) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(turret.bul);
    EXPECT_NEAR(frames, 31, 1);
    engine::Transform& gun = turret.TurelGun->transform();
    EXPECT_NEAR(gun.rotation(), 5, 0.5f);
    auto& shot = *turret.bul->GetComponent<BulletScr>();
    EXPECT_EQ(shot.Dmg, 1);
    EXPECT_FLOAT_EQ(shot.transform().rotation(), gun.rotation());
    const engine::Vec3 muzzle = turret.ShootPoint1->position();
    EXPECT_NEAR(shot.transform().position().x, muzzle.x, 0.01f);
    EXPECT_NEAR(shot.transform().position().y, muzzle.y, 0.01f);
    ASSERT_TRUE(turret.effect);
    EXPECT_NEAR(turret.effect->transform().position().x, muzzle.x, 0.01f);

    engine::Ref<engine::GameObject> first = turret.bul;
    Frames(30);
    EXPECT_NE(turret.bul, first) << "no second shot half a second later";
    Frames(30);
    EXPECT_NEAR(gun.rotation(), 15, 0.5f);
}

// The pause holds the cycle: nothing is fired while paused, and the first shot leaves half a second
// of the level's clock after the turret was built, however long the pause.
TEST_F(Turrets, HoldsItsCycleWhilePausedAndResumesAfter) {
    auto& turret = *Place("TurretGun", {0, 0, 0}).GetComponent<TurelScr>();
    Zombie({400, 30, 0});
    engine::GameObject* pause = world->CreateObject("WindowPauseObj(Clone)");
    Frames(90);
    EXPECT_FALSE(turret.bul);
    world->Destroy(pause); // gone at the end of the next frame; the clock runs from the one after
    Frames(30);
    EXPECT_FALSE(turret.bul);
    Frames(3);
    EXPECT_TRUE(turret.bul);
}

// Built facing left it starts with its gun pointing left, mirrored, and fires from the second
// muzzle; the gun is drawn in front of the base.
TEST_F(Turrets, BuiltFacingLeftPointsItsGunLeft) {
    engine::GameObject& object = Place("TurretGun", {0, 0, 0});
    auto& turret = *object.GetComponent<TurelScr>();
    turret.IsFlip = true;
    Zombie({-400, 30, 0});
    Frames(1);
    engine::Transform& gun = turret.TurelGun->transform();
    EXPECT_FLOAT_EQ(gun.rotation(), 180);
    EXPECT_TRUE(object.GetComponent<engine::SpriteRenderer>()->flipX);
    auto& gunImage = *gun.gameObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(gunImage.flipY);
    Frames(30);
    EXPECT_EQ(gunImage.sortingOrder, 5);
    ASSERT_TRUE(turret.bul);
    const engine::Vec3 muzzle = turret.ShootPoint2->position();
    EXPECT_NEAR(muzzle.x, -40, 0.01f);
    EXPECT_NEAR(turret.bul->transform().position().x, muzzle.x, 0.01f);
    EXPECT_NEAR(turret.bul->transform().rotation(), 180, 0.01f);
}

} // namespace
} // namespace holdout

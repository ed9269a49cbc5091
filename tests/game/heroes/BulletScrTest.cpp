#include "game/heroes/BulletScr.h"

#include "game/heroes/PoletScr.h"
#include "game/shell/GeneralScr.h"
#include "game/toolkit/UniScrs.h"
#include "tests/game/heroes/BulletField.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace holdout {
namespace {

constexpr size_t kRevolver = 0, kRifle = 1, kGrenade = 5;

using Bullets = test::BulletField;

struct FlightCase {
    const char* what;
    float angle, speed, dt;
    int frames;
    engine::Vec2 travelled;
};
void PrintTo(const FlightCase& c, std::ostream* os) {
    *os << c.what;
}

class BulletFlight : public test::BulletField, public ::testing::WithParamInterface<FlightCase> {};

// A bullet covers Speed x 30 units a second along its rotation, and never more than 100 in a frame.
TEST_P(BulletFlight, MovesAlongItsRotation) {
    const FlightCase& c = GetParam();
    BulletScr& bullet = Bullet({0, 500, 0}, c.angle);
    bullet.Speed = c.speed;
    Frames(c.frames, c.dt);
    ASSERT_TRUE(engine::Ref<BulletScr>(&bullet)) << c.what;
    const engine::Vec3 p = bullet.transform().position();
    EXPECT_NEAR(p.x, c.travelled.x, 0.5f) << c.what;
    EXPECT_NEAR(p.y, 500 + c.travelled.y, 0.5f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BulletFlight,
    ::testing::Values(FlightCase{"right, default speed, 1 s", 0, 10, 1.0f / 60, 60, {300, 0}},
                      FlightCase{"up, default speed, 0.5 s", 90, 10, 1.0f / 60, 30, {0, 150}},
                      FlightCase{"left, double speed, 1 s", 180, 20, 1.0f / 60, 60, {-600, 0}},
                      FlightCase{"a long frame stops at 100 units", 0, 100, 0.05f, 10, {1000, 0}}));

// Fired at 0 with the default speed it flies 3 s, about 900 units, and is gone.
TEST_F(Bullets, VanishesAfterThreeSecondsAboutNineHundredUnitsOn) {
    engine::Ref<BulletScr> bullet = &Bullet({0, 500, 0});
    int frames = 0;
    float lastX = 0;
    while (bullet && frames < 400) {
        lastX = bullet->transform().position().x;
        Frames(1);
        ++frames;
    }
    EXPECT_GE(frames, 180);
    EXPECT_LE(frames, 182);
    EXPECT_NEAR(lastX, 900, 10);
}

// The RPD's bullets stay hidden for their first 0.1 s.
TEST_F(Bullets, StaysHiddenForItsVisibleOnTime) {
    BulletScr& bullet = Bullet({0, 500, 0});
    bullet.VisibleOnTime = 0.1f;
    auto* image = bullet.gameObject().GetComponent<engine::SpriteRenderer>();
    Frames(3);
    EXPECT_FALSE(image->enabled());
    Frames(5);
    EXPECT_TRUE(image->enabled());
}

// An ordinary bullet flies through a hero: it is not destroyed and deals no damage.
TEST_F(Bullets, PassesThroughHeroes) {
    HeroScr& hero = Hero("Hero2Obj", {200, 0, 0}, 50);
    engine::Ref<BulletScr> bullet = &Bullet({0, 0, 0});
    Frames(70);
    ASSERT_TRUE(bullet);
    EXPECT_GT(bullet->transform().position().x, 300);
    EXPECT_EQ(hero.Hp, 50);
}

struct BloodCase {
    const char* what;
    float fromX, angle;
    int side;
};
void PrintTo(const BloodCase& c, std::ostream* os) {
    *os << c.what;
}

class BulletBlood : public test::BulletField, public ::testing::WithParamInterface<BloodCase> {};

// The zombie loses the bullet's damage; a splash and a drop appear at the zombie's x and the
// bullet's height, drawn in front of the zombie, the drop falling to the zombie's feet on the
// side the bullet came from the other way.
TEST_P(BulletBlood, HurtsTheZombieAndThrowsItsBlood) {
    const BloodCase& c = GetParam();
    ZombieScr& zombie = Zombie({300, -20, 0}, 6);
    engine::Ref<BulletScr> bullet = &Bullet({c.fromX, -10, 0}, c.angle);
    bullet->Dmg = 2.5f;
    for (int i = 0; i < 120 && bullet; ++i) Frames(1);
    ASSERT_FALSE(bullet) << c.what << ": the bullet was not destroyed by its hit";
    EXPECT_FLOAT_EQ(zombie.Hp, 3.5f) << c.what;

    engine::GameObject* splash = world->Find("BulletSplash(Clone)");
    ASSERT_NE(splash, nullptr) << c.what;
    EXPECT_NEAR(splash->transform().position().x, 300, 0.01f);
    EXPECT_NEAR(splash->transform().position().y, -10, 0.01f);
    EXPECT_EQ(splash->GetComponent<engine::SpriteRenderer>()->sortingOrder, 8);

    engine::GameObject* drop = world->Find("BloodDrop(Clone)");
    ASSERT_NE(drop, nullptr) << c.what;
    EXPECT_NEAR(drop->transform().position().x, 300, 2);
    EXPECT_NEAR(drop->transform().position().y, -10, 2);
    const auto& fly = *drop->GetComponent<PoletScr>();
    EXPECT_EQ(fly.FloorY, -20);
    EXPECT_EQ(fly.Side, c.side) << c.what;
    EXPECT_EQ(fly.BloodFloor, &world->Find("BloodFloor")->transform());
    EXPECT_TRUE(fly._sprite == zombie.BloodOnFloor[0] || fly._sprite == zombie.BloodOnFloor[1]);
    const auto& image = *drop->GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(image.sprite == zombie.BloodSprs[0] || image.sprite == zombie.BloodSprs[1]);
    EXPECT_EQ(image.sortingOrder, 8);
}

INSTANTIATE_TEST_SUITE_P(Cases, BulletBlood,
                         ::testing::Values(BloodCase{"from the left", 0, 0, 1},
                                           BloodCase{"from the right", 600, 180, -1}));

// Two zombies overlapping in its path: only the first contact hurts.
TEST_F(Bullets, HurtsOnlyTheFirstZombieItTouches) {
    ZombieScr& a = Zombie({300, 0, 0});
    ZombieScr& b = Zombie({305, 0, 0});
    engine::Ref<BulletScr> bullet = &Bullet({0, 0, 0});
    bullet->Dmg = 4;
    Frames(120);
    EXPECT_FALSE(bullet);
    EXPECT_FLOAT_EQ(a.Hp + b.Hp, 196);
    EXPECT_TRUE(a.Hp == 100 || b.Hp == 100);
}

// Six zombies round the one a grenade hits, all within 141 units of the blast, one farther: the
// hit zombie takes the full damage, the first five in list order half of it, the sixth and the
// far one nothing; then the explosion goes off there and the camera shakes.
TEST_F(Bullets, GrenadeSplashesTheFirstFiveZombiesRoundItsTarget) {
    ZombieScr& hit = Zombie({300, 0, 0});
    std::vector<ZombieScr*> round;
    for (engine::Vec2 at :
         std::vector<engine::Vec2>{{260, 60}, {340, 60}, {300, 80}, {260, -60}, {340, -60}, {300, -80}})
        round.push_back(&Zombie({at, 0}));
    ZombieScr& far = Zombie({300, 200, 0});
    engine::Ref<BulletScr> grenade = &Bullet({0, 0, 0}, 0, kGrenade);
    grenade->Dmg = 10;
    for (int i = 0; i < 120 && grenade; ++i) Frames(1);
    ASSERT_FALSE(grenade);

    EXPECT_FLOAT_EQ(hit.Hp, 90);
    for (size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(round[i]->Hp, 95) << "zombie " << i;
    EXPECT_FLOAT_EQ(round[5]->Hp, 100) << "the sixth is past the budget";
    EXPECT_FLOAT_EQ(far.Hp, 100);
    engine::GameObject* boom = world->Find("BoomGrenade(Clone)");
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(camera()._PowerShake, 10);
    EXPECT_EQ(camera().ShakeTime, camera().MaxShakeTime);

    // The explosion's own animation deals its blast a moment later, reaching the far one too.
    const float d2 = UniScrs::SqrtDistance2(far.transform().position(), boom->transform().position());
    Frames(12);
    EXPECT_FLOAT_EQ(far.Hp, 100 - std::max(std::ceil(100 * (1 - d2 / 90000)), 1.0f));
    EXPECT_LT(round[5]->Hp, 100);
}

// An ordinary bullet splashes nobody, however crowded its target.
TEST_F(Bullets, OnlyGrenadesSplash) {
    ZombieScr& hit = Zombie({300, 0, 0});
    ZombieScr& near = Zombie({280, 60, 0});
    engine::Ref<BulletScr> bullet = &Bullet({0, 0, 0}, 0, kRifle);
    bullet->Dmg = 10;
    Frames(120);
    EXPECT_FLOAT_EQ(hit.Hp, 90);
    EXPECT_FLOAT_EQ(near.Hp, 100);
    EXPECT_EQ(Count("BoomGrenade(Clone)"), 0u);
}

// On a two-device client a grenade still bleeds and explodes, but no zombie loses health, not
// even to its explosion.
TEST_F(Bullets, OnAClientBulletsBleedButNeverHurt) {
    Frames(1);
    controller().isMultiplayer = true;
    ZombieScr& hit = Zombie({300, 0, 0});
    ZombieScr& near = Zombie({280, 60, 0});
    engine::Ref<BulletScr> grenade = &Bullet({0, 0, 0}, 0, kGrenade);
    for (int i = 0; i < 120 && grenade; ++i) Frames(1);
    ASSERT_FALSE(grenade);
    EXPECT_NE(world->Find("BloodDrop(Clone)"), nullptr);
    EXPECT_NE(world->Find("BoomGrenade(Clone)"), nullptr);
    Frames(12);
    EXPECT_FLOAT_EQ(hit.Hp, 100);
    EXPECT_FLOAT_EQ(near.Hp, 100);
}

// Along a line of heroes a healing bullet passes its shooter, a hero at full health and a dead
// one, mends the first wounded one and is gone before the next.
TEST_F(Bullets, HealingBulletMendsTheFirstWoundedLivingHeroOnItsWay) {
    HeroScr& shooter = Hero("Hero1Obj", {150, 0, 0}, 50);
    HeroScr& full = Hero("Hero2Obj", {300, 0, 0}, 100);
    HeroScr& dead = Hero("Hero3Obj", {450, 0, 0}, 0);
    HeroScr& first = Hero("Hero4Obj", {600, 0, 0}, 30);
    HeroScr& next = Hero("Hero5Obj", {750, 0, 0}, 30);
    engine::Ref<BulletScr> bullet = &Bullet({0, 0, 0}, 0, kRevolver);
    bullet->IsHeal = true;
    bullet->IsOwn = true;
    bullet->Shooter = &shooter.gameObject();
    Frames(180);
    EXPECT_FALSE(bullet);
    EXPECT_FLOAT_EQ(shooter.Hp, 50);
    EXPECT_FLOAT_EQ(full.Hp, 100);
    EXPECT_FLOAT_EQ(dead.Hp, 0);
    EXPECT_FLOAT_EQ(first.Hp, 31);
    EXPECT_FLOAT_EQ(next.Hp, 30);
    ASSERT_EQ(Count("BulletHealFlash(Clone)"), 1u);
    EXPECT_NEAR(world->Find("BulletHealFlash(Clone)")->transform().position().x, 600 - 40, 6);
}

struct HealCase {
    const char* what;
    float partnerHp, partnerMax;
    bool isHeal;
    size_t image;
    bool twoDevices, isOwn;
    float shooterAfter, partnerAfter;
    bool healed;
};
void PrintTo(const HealCase& c, std::ostream* os) {
    *os << c.what;
}

class HealingBullet : public test::BulletField, public ::testing::WithParamInterface<HealCase> {};

// A Revolver bullet fired by "Hero1Obj" (itself wounded, 50 of 100) flies through it and on to
// "Hero2Obj".
TEST_P(HealingBullet, MendsOnlyAWoundedLivingPartner) {
    const HealCase& c = GetParam();
    Frames(1);
    controller().isMultiplayer = c.twoDevices;
    HeroScr& shooter = Hero("Hero1Obj", {150, 0, 0}, 50);
    HeroScr& partner = Hero("Hero2Obj", {400, 0, 0}, c.partnerHp, c.partnerMax);
    engine::Ref<BulletScr> bullet = &Bullet({0, 0, 0}, 0, c.image);
    bullet->IsHeal = c.isHeal;
    bullet->IsOwn = c.isOwn;
    bullet->Shooter = &shooter.gameObject();
    Frames(120);
    EXPECT_FLOAT_EQ(shooter.Hp, c.shooterAfter) << c.what;
    EXPECT_FLOAT_EQ(partner.Hp, c.partnerAfter) << c.what;
    EXPECT_EQ(!bullet, c.healed) << c.what;
    EXPECT_EQ(Count("BulletHealFlash(Clone)"), c.healed ? 1u : 0u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, HealingBullet,
                         ::testing::Values(HealCase{"a wounded partner is mended, not the shooter", 50, 100,
                                                    true, kRevolver, false, true, 50, 51, true},
                                           HealCase{"a partner at full health is passed", 100, 100, true,
                                                    kRevolver, false, true, 50, 100, false},
                                           HealCase{"a dead partner is passed", 0, 100, true, kRevolver,
                                                    false, true, 50, 0, false},
                                           HealCase{"the mend stops at the maximum", 99.5f, 100, true,
                                                    kRevolver, false, true, 50, 100, true},
                                           HealCase{"a Revolver bullet without the spell passes", 50, 100,
                                                    false, kRevolver, false, true, 50, 50, false},
                                           HealCase{"a healing bullet of another image passes", 50, 100, true,
                                                    kRifle, false, true, 50, 50, false},
                                           HealCase{"two devices: an own bullet mends no local hero", 50, 100,
                                                    true, kRevolver, true, true, 50, 50, false},
                                           HealCase{"two devices: the other device's bullet mends Hero1Obj",
                                                    50, 100, true, kRevolver, true, false, 51, 50, true}));

} // namespace
} // namespace holdout

#include "tests/game/enemies/ZombieField.h"
#include "tests/support/TwoDeviceModes.h"

#include <vector>

namespace test {
namespace {

using engine::Vec3;
using holdout::UniScrs;
using holdout::ZombieScr;

// The attack animation fires its "Attack" event 0.4 s in; 0.6 s holds exactly one blow.
constexpr float kOneBlow = 0.6f;

struct DamageCase {
    float dmg;
    std::vector<int> spells;
    float hpLost;
};

// The zombie at (0, -200) stands in range of hero 1 at (40, -200).
TEST_F(ZombieField, ABlowKnocksTheHeroBackAndTakesTheSoftenedDamageCutToWholePoints) {
    hero(1).transform().SetPosition({40, -200, 0});
    for (const DamageCase& c : std::vector<DamageCase>{
             {1, {}, 1}, {1, {8}, 0}, {5, {13}, 4}, {3, {19}, 2}, {10, {8, 13, 19}, 6}, {2.5f, {}, 2}}) {
        SCOPED_TRACE(c.dmg * 100 + static_cast<float>(c.spells.size()));
        controller().SpellsArray.assign(30, 0);
        for (int spell : c.spells) controller().SpellsArray[static_cast<size_t>(spell)] = 1;
        hero(1).Hp = 100;
        hero(1).DmgPowerGet = {};
        ZombieScr& zombie = PlaceZombie({0, -200, 0});
        zombie.Dmg = c.dmg;
        Seconds(kOneBlow);
        EXPECT_FLOAT_EQ(hero(1).Hp, 100 - c.hpLost);
        EXPECT_EQ(hero(1).DmgPowerGet, (Vec3{200, 0, 0})) << "knocked back even when no point comes off";
        EXPECT_EQ(zombie.ObjFinded.get(), &hero(1).gameObject());
        EXPECT_FLOAT_EQ(zombie.MinDistance, 1600);
        Remove(zombie);
    }
}

// Zombie at (0, -200) with AttackDistance 50: a hero is struck within 50² x 2.5 (about 79 units),
// an item at any distance the blow considers (squared below 100000) when strictly nearer than
// every living hero. The attack is started by hand, as a contact would.
struct StrikeCase {
    const char* what;
    float heroX;
    bool withCrate;
    float crateX;
    int type;
    float heroLost, crateLost;
};

TEST_F(ZombieField, TheBlowLandsOnTheNearestLivingHeroOrOnANearerItem) {
    hero(2).isDie = true;
    for (StrikeCase c : std::vector<StrikeCase>{{"hero in reach", 40, false, 0, 1, 1, 0},
                                                {"item nearer", 40, true, -30, 1, 0, 1},
                                                {"hero nearer", 40, true, -60, 1, 1, 0},
                                                {"as near: the hero", 40, true, -40, 1, 1, 0},
                                                {"far item, farther hero", 300, true, -200, 1, 0, 1},
                                                {"hero out of reach", 200, false, 0, 1, 0, 0},
                                                {"item wrecker", 40, true, -30, 24, 0, 3},
                                                {"wrecker on a hero", 40, false, 0, 24, 1, 0}}) {
        SCOPED_TRACE(c.what);
        hero(1).transform().SetPosition({c.heroX, -200, 0});
        hero(1).Hp = 100;
        holdout::ItemScr* crate = c.withCrate ? &PlaceCrate({c.crateX, -200, 0}) : nullptr;
        ZombieScr& zombie = PlaceZombie({0, -200, 0});
        zombie.TypeZombie = static_cast<uint8_t>(c.type);
        Frames(1);
        zombie.StopTime = 60; // stands, so the distances hold
        UniScrs::SetAnim(&zombie.gameObject(), "Attack", false, 1);
        Seconds(kOneBlow);
        EXPECT_FLOAT_EQ(hero(1).Hp, 100 - c.heroLost);
        if (crate) {
            EXPECT_EQ(crate->isMig, c.crateLost > 0) << "the item flashes when struck";
            EXPECT_FLOAT_EQ(crate->Hp, 100 - c.crateLost);
        }
        Remove(zombie);
        if (crate) {
            world->Destroy(&crate->gameObject());
        }
    }
}

TEST_F(ZombieField, NoBlowLandsWhileThePauseWindowIsOpen) {
    hero(1).transform().SetPosition({40, -200, 0});
    ZombieScr& zombie = PlaceZombie({0, -200, 0});
    Frames(1);
    ASSERT_EQ(Anim(zombie), "Attack");
    OpenPauseWindow();
    Seconds(kOneBlow);
    EXPECT_EQ(hero(1).Hp, 100);
    EXPECT_EQ(hero(1).DmgPowerGet, Vec3{});
}

// In two-device play the other device plays on, so the pause window stops no zombie.
TEST_F(ZombieField, InTwoDevicePlayThePauseStopsNoZombie) {
    for (const test::TwoDeviceMode& m : test::kTwoDeviceModes) {
        SCOPED_TRACE(m.name);
        StartLevel("Zombie_Game_level");
        m.Apply(controller());
        hero(1).transform().SetPosition({300, -200, 0});
        ZombieScr& zombie = PlaceZombie({0, -200, 0});
        OpenPauseWindow();
        Seconds(1);
        EXPECT_EQ(zombie.transform().position().x > 0, m.isMultiplayer) << "it walks on";
        hero(1).transform().SetPosition(zombie.transform().position() + Vec3{40, 0, 0});
        Seconds(kOneBlow * 2);
        EXPECT_EQ(hero(1).Hp < 100, m.isMultiplayer) << "and strikes";
    }
}

// Types 8 and 18 burst with their own blow: the hero is struck, the zombie dies, pays, and
// leaves its extra where it stood.
TEST_F(ZombieField, ABurstingZombieDiesByItsOwnBlow) {
    hero(1).transform().SetPosition({40, -200, 0});
    for (int type : {8, 18}) {
        SCOPED_TRACE(type);
        hero(1).Hp = 100;
        controller().Money = 0;
        ZombieScr& zombie = PlaceZombie({0, -200, 0});
        zombie.TypeZombie = static_cast<uint8_t>(type);
        engine::Ref<engine::GameObject> body(&zombie.gameObject());
        Seconds(kOneBlow);
        EXPECT_EQ(body, nullptr);
        EXPECT_FLOAT_EQ(hero(1).Hp, 99);
        EXPECT_EQ(controller().Money, 3);
        engine::GameObject* puddle = world->Find("Puddle(Clone)");
        ASSERT_NE(puddle, nullptr);
        EXPECT_EQ(puddle->transform().position(), (Vec3{0, -200, 0}));
        world->Destroy(puddle);
        Frames(1);
    }
}

struct HitCase {
    bool isBig;
    const char* anim;
    int stopTime;
    bool moves;
};

// Hero 1 far to the right, the only one standing; the zombie walks at one unit a frame.
TEST_F(ZombieField, ABulletHitFlashesRedAndStunsAllButBigZombies) {
    hero(1).transform().SetPosition({1000, -200, 0});
    hero(2).isDie = true;
    for (HitCase c : std::vector<HitCase>{{false, "Hit", 15, false}, {true, "Walk", 0, true}}) {
        SCOPED_TRACE(c.isBig);
        ZombieScr& zombie = PlaceZombie({0, -200, 0});
        zombie.isBig = c.isBig;
        Frames(2);
        zombie.BulletHit();
        EXPECT_TRUE(zombie.isMig);
        EXPECT_EQ(Skeleton(zombie).color, (engine::Color{1, 0.2f, 0.2f, 1}));
        EXPECT_EQ(Anim(zombie), c.anim);
        EXPECT_EQ(zombie.StopTime, c.stopTime);
        float x = zombie.transform().position().x;
        Frames(10);
        EXPECT_EQ(zombie.transform().position().x > x, c.moves);
        EXPECT_EQ(Mover(zombie).ToggleOn, c.moves);
        Seconds(0.3f);
        EXPECT_FALSE(zombie.isMig);
        EXPECT_EQ(Skeleton(zombie).color, (engine::Color{1, 1, 1, 1}));
        EXPECT_GT(zombie.transform().position().x, x + 1) << "walking again after the stun";
        Remove(zombie);
    }
}

} // namespace
} // namespace test

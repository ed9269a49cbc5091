#include "game/heroes/EnemyBoomScr.h"

#include "game/heroes/ItemScr.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/Spells.h"
#include "tests/game/heroes/BulletField.h"

#include <string>
#include <vector>

namespace holdout {
namespace {

struct Target {
    engine::Vec2 offset; // from the blast
    float lossPlain, lossArmoured;
    engine::Vec2 push;
};

// Heroes of 100 health round a blast of the default strength (20 at the centre, 300 units).
const std::vector<Target> kHeroes = {
    {{0, 0}, 20, 10, {0, 0}},   // on the centre: hurt, not pushed
    {{0, 150}, 15, 7, {0, 12}}, // 15 = ceil(20 x 0.75); 7.5 is cut to 7
    {{300, 0}, 1, 0, {12, 0}},  // the rim: 1, and half of 1 is nothing
    {{-301, 0}, 0, 0, {0, 0}},  // outside
};

class ZombieBlast : public test::BulletField, public ::testing::WithParamInterface<bool> {};

// The spell halves what heroes lose, never what placed items lose; knockback is the same.
TEST_P(ZombieBlast, HurtsAndPushesHeroesAndHurtsItemsWithFallOff) {
    const bool armoured = GetParam();
    const engine::Vec3 centre{1000, -200, 0};
    Frames(1);
    controller().SpellsArray[spell::BlastArmour] = armoured ? 1 : 0;
    std::vector<HeroScr*> heroes;
    for (size_t i = 0; i < kHeroes.size(); ++i)
        heroes.push_back(
            &Hero("Hero" + std::to_string(i + 1) + "Obj", centre + engine::Vec3(kHeroes[i].offset), 100));
    HeroScr& fallen = Hero("FallenObj", centre + engine::Vec3(150, 0), 0);
    fallen.isDie = true;
    auto& nearCrate = *Place("BoomCrate", centre + engine::Vec3(150, 0)).GetComponent<ItemScr>();
    auto& farCrate = *Place("BoomCrate", centre + engine::Vec3(0, -301)).GetComponent<ItemScr>();
    auto& blast = *Place("BoomZombieBlast", centre).GetComponent<EnemyBoomScr>();
    Frames(2);
    blast.BoomDamage();

    for (size_t i = 0; i < kHeroes.size(); ++i) {
        const Target& t = kHeroes[i];
        EXPECT_FLOAT_EQ(heroes[i]->Hp, 100 - (armoured ? t.lossArmoured : t.lossPlain)) << "hero " << i;
        EXPECT_NEAR(heroes[i]->DmgPowerGet.x, t.push.x, 1e-4f) << "hero " << i;
        EXPECT_NEAR(heroes[i]->DmgPowerGet.y, t.push.y, 1e-4f) << "hero " << i;
    }
    EXPECT_FLOAT_EQ(fallen.Hp, armoured ? -7 : -15) << "dead heroes are hurt too";
    EXPECT_EQ(blast.Heroes.size(), kHeroes.size() + 1);
    EXPECT_FLOAT_EQ(nearCrate.Hp, 85);
    EXPECT_TRUE(nearCrate.isMig) << "the hit item flashes";
    EXPECT_FLOAT_EQ(farCrate.Hp, 100);
    EXPECT_FALSE(farCrate.isMig);
    EXPECT_EQ(camera()._PowerShake, blast.ShakePower);
}

INSTANTIATE_TEST_SUITE_P(Spell, ZombieBlast, ::testing::Values(false, true), [](const auto& info) {
    return info.param ? std::string("Armoured") : std::string("Plain");
});

} // namespace
} // namespace holdout

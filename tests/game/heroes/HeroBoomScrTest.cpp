#include "game/heroes/HeroBoomScr.h"

#include "game/shell/GeneralScr.h"
#include "tests/game/heroes/BulletField.h"

#include <vector>

namespace holdout {
namespace {

using HeroBlast = test::BulletField;

// The grenade's explosion deals its blast from its own animation: 100 at the centre, 75 at 150
// units, 1 at the rim (300) and nothing beyond; each call deals it again.
TEST_F(HeroBlast, HurtsZombiesWithFallOffWhenItsAnimationSaysSo) {
    const engine::Vec3 centre{1000, -200, 0};
    const std::vector<float> offsets{0, 150, 300, 301};
    std::vector<ZombieScr*> zombies;
    for (float dx : offsets) zombies.push_back(&Zombie(centre + engine::Vec3(dx, 0), 200));
    auto& blast = *Place("BoomGrenade", centre).GetComponent<HeroBoomScr>();
    Frames(3);
    for (ZombieScr* z : zombies) EXPECT_FLOAT_EQ(z->Hp, 200) << "before the animation's moment";
    Frames(10);
    const std::vector<float> hp{100, 125, 199, 200};
    for (size_t i = 0; i < zombies.size(); ++i) EXPECT_FLOAT_EQ(zombies[i]->Hp, hp[i]) << offsets[i];
    EXPECT_EQ(camera()._PowerShake, 10);

    blast.BoomDamage();
    EXPECT_FLOAT_EQ(zombies[1]->Hp, 50);
}

// An explosion made during a frame's Update (a fallen hero's, a zombie's) reaches its animation's
// first moment in that frame's animation pass, before it has started: the blast still lands.
TEST_F(HeroBlast, ABlastDueBeforeTheExplosionHasStartedStillHurts) {
    ZombieScr& zombie = Zombie({1000, -200, 0}, 200);
    Frames(1);
    auto& blast = *Place("BoomGrenade", {1000, -200, 0}).GetComponent<HeroBoomScr>();
    blast.BoomDamage();
    EXPECT_FLOAT_EQ(zombie.Hp, 100);
}

// On a two-device client it shakes the camera but hurts no zombie.
TEST_F(HeroBlast, OnAClientOnlyShakes) {
    Frames(1);
    controller().isMultiplayer = true;
    ZombieScr& zombie = Zombie({1000, -200, 0});
    auto& blast = *Place("BoomGrenade", {1000, -200, 0}).GetComponent<HeroBoomScr>();
    Frames(2);
    blast.BoomDamage();
    EXPECT_FLOAT_EQ(zombie.Hp, 100);
    EXPECT_EQ(camera()._PowerShake, 10);
    controller().isServer = true;
    blast.BoomDamage();
    EXPECT_FLOAT_EQ(zombie.Hp, 0) << "the server deals it";
}

} // namespace
} // namespace holdout

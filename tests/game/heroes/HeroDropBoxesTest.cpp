/*
 * Puts drop boxes of different content beside a hero or its partner and checks whether each is
 * taken and what that changes. A table row readies the taker, a box is placed at an offset from
 * it, and two frames follow: after the first the box is listed in the taker's DropBoxes, and in
 * the second it is taken or left. A taken box disappears, leaves its icon and plays the pick-up
 * sound. Two separate tests cover a box shared by two heroes and a pickup in the middle of a
 * reload.
 */
#include "game/heroes/DropBoxScr.h"
#include "game/shell/SoundList.h"
#include "tests/game/heroes/ConstructField.h"

#include <string>

namespace holdout {
namespace {

// One row of the table: prepare runs before the box is placed and check after the second frame.
// Both are plain function pointers, so a row's lambdas cannot capture anything and must work
// through the hero they are given.
struct Pickup {
    const char* name;
    int code;
    void (*prepare)(HeroScr&);
    bool taken;
    void (*check)(const HeroScr&);
    bool byPartner = false;
    bool falling = false;
    engine::Vec3 offset{30, 20, 0}; // of the box from the hero
};

class HeroDropBoxes : public test::ConstructField, public ::testing::WithParamInterface<Pickup> {
protected:
    DropBoxScr& DropAt(engine::Vec3 at, int code, bool falling) {
        auto& box = *Place("DropBox", at).GetComponent<DropBoxScr>();
        box.Type = code;
        // Clearing this makes the box count as landed where it was placed, with no fall to wait
        // for. It is set before the first frame, in which the box would otherwise start to drop.
        box.IsFly = falling;
        return box;
    }
};

// Each content code is taken only when its row's condition holds, alive or dead; what is left
// lies where it was and makes no sound.
TEST_P(HeroDropBoxes, TakesABoxInReachOnlyWhenItsContentIsOfUse) {
    const Pickup& c = GetParam();
    HeroScr& taker = c.byPartner ? partner() : hero();
    c.prepare(taker);
    const engine::Vec3 p = taker.transform().position();
    DropAt({p.x + c.offset.x, p.y + c.offset.y, 0}, c.code, c.falling);
    Frames(1);
    // Holds for every row, even for a box that is falling or out of reach. A box left behind was
    // therefore known to the hero and refused when it came to collecting.
    EXPECT_EQ(taker.DropBoxes.size(), 1u);
    Frames(1);
    EXPECT_EQ(Count("DropBox(Clone)"), c.taken ? 0u : 1u);
    EXPECT_EQ(Heard(SoundList::PickUp), c.taken);
    EXPECT_EQ(world->Find("DropBoxIcon(Clone)") != nullptr, c.taken);
    c.check(taker);
}

void Nothing(HeroScr&) {}
// Adds no check of the hero; such rows rest on the test's own checks of the box, the sound and the
// icon.
void Unchanged(const HeroScr&) {}

// A weapon code selects the weapon numbered one higher, and its magazine is the array entry equal
// to the code, since the arrays count from 0: code 1 gives weapon 2 with WeaponClipAmmo[1]. Code 6
// adds 30 health up to the maximum, so 50 becomes 80 but 80 stops at 100. Code 7 refills the
// weapon in hand.
INSTANTIATE_TEST_SUITE_P(
    Table, HeroDropBoxes,
    ::testing::Values(
        Pickup{"FullUziLeavesAnUziBox", 1, [](HeroScr& h) { h.Weapon = 2; }, false,
               [](const HeroScr& h) { EXPECT_EQ(h.Weapon, 2); }},
        Pickup{"UziTwoRoundsShortTakesIt", 1,
               [](HeroScr& h) {
                   h.Weapon = 2;
                   // Two rounds short of 200 is enough for the box to be of use.
                   h.WeaponClipAmmo[1] = 198;
               },
               true, [](const HeroScr& h) { EXPECT_EQ(h.WeaponClipAmmo[1], 200); }},
        Pickup{"RevolverTakesAFullUziAndSwitches", 1, Nothing, true,
               [](const HeroScr& h) { EXPECT_EQ(h.Weapon, 2); }},
        Pickup{"GrenadeLauncherBoxRefillsAndSelects", 5, [](HeroScr& h) { h.WeaponClipAmmo[5] = 3; }, true,
               [](const HeroScr& h) {
                   EXPECT_EQ(h.Weapon, 6);
                   EXPECT_EQ(h.WeaponClipAmmo[5], 20);
               }},
        Pickup{"FullHealthLeavesHealth", 6, Nothing, false, [](const HeroScr& h) { EXPECT_EQ(h.Hp, 100); }},
        Pickup{"At80HealthEndsAtFull", 6, [](HeroScr& h) { h.Hp = 80; }, true,
               [](const HeroScr& h) { EXPECT_EQ(h.Hp, 100); }},
        Pickup{"At50HealthGains30", 6, [](HeroScr& h) { h.Hp = 50; }, true,
               [](const HeroScr& h) { EXPECT_EQ(h.Hp, 80); }},
        Pickup{"RevolverIgnoresAmmunition", 7, [](HeroScr& h) { h.WeaponClipAmmo[0] = 3; }, false,
               [](const HeroScr& h) { EXPECT_EQ(h.WeaponClipAmmo[0], 3); }},
        Pickup{"FullAvtomatIgnoresAmmunition", 7, [](HeroScr& h) { h.Weapon = 4; }, false, Unchanged},
        Pickup{"AvtomatRefillsFromAmmunition", 7,
               [](HeroScr& h) {
                   h.Weapon = 4;
                   h.WeaponClipAmmo[3] = 10;
               },
               true,
               [](const HeroScr& h) {
                   EXPECT_EQ(h.WeaponClipAmmo[3], 250);
                   EXPECT_EQ(h.WeaponAmmo[3], 200);
               }},
        Pickup{"TurretBoxStartsATurretPreview", 12, Nothing, true,
               [](const HeroScr& h) {
                   EXPECT_TRUE(h.CarriesPreview());
                   EXPECT_EQ(h.ConstructIndex, 3);
                   EXPECT_EQ(h._GeneralScr->TypeOfBarricade[0], 3);
               }},
        Pickup{"CarryingAPreviewLeavesConstruction", 10, [](HeroScr& h) { h.SetConstruct(4); }, false,
               [](const HeroScr& h) {
                   EXPECT_EQ(h.ConstructIndex, 4);
                   // The refused box must leave the player's record alone too, so it still reads
                   // 0; a box that is taken writes its kind there, as the turret row shows with 3.
                   EXPECT_EQ(h._GeneralScr->TypeOfBarricade[0], 0);
               }},
        Pickup{"PartnerLeavesConstruction", 9, Nothing, false,
               [](const HeroScr& h) { EXPECT_FALSE(h.CarriesPreview()); }, true},
        Pickup{"PartnerTakesHealth", 6, [](HeroScr& h) { h.Hp = 10; }, true,
               [](const HeroScr& h) { EXPECT_EQ(h.Hp, 40); }, true},
        Pickup{"CodeEightIsNeverTaken", 8, [](HeroScr& h) { h.Hp = 10; }, false, Unchanged},
        Pickup{"FallingBoxIsNotTaken",
               6,
               [](HeroScr& h) { h.Hp = 10; },
               false,
               [](const HeroScr& h) { EXPECT_EQ(h.Hp, 10); },
               false,
               true,
               {0, 5, 0}},
        Pickup{"BoxOutOfReachIsNotTaken",
               6,
               [](HeroScr& h) { h.Hp = 10; },
               false,
               Unchanged,
               false,
               false,
               {67.5f, 0, 0}},
        Pickup{"DeadHeroStillTakesAWeapon", 3,
               [](HeroScr& h) {
                   h.Hp = 0;
                   // Set together with the health so that the hero is already down when the box is
                   // first looked at.
                   h.isDie = true;
               },
               true, [](const HeroScr& h) { EXPECT_EQ(h.Weapon, 4); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Two heroes over one box in the same frame: the first takes it, the second finds it gone.
TEST_F(HeroDropBoxes, ABoxIsTakenByOneHeroOnly) {
    partner().transform().SetPosition({40, -200, 0});
    hero().Hp = 50;
    partner().Hp = 50;
    DropAt({20, -190, 0}, 6, false);
    Frames(1);
    // The frame before has listed the box with both heroes. Collecting by hand, back to back with
    // no frame between, makes the second call meet a box the first has already taken, so only the
    // first hero gains 30.
    hero().CollectDropBoxes();
    partner().CollectDropBoxes();
    Frames(1);
    EXPECT_EQ(hero().Hp, 80);
    EXPECT_EQ(partner().Hp, 50);
    EXPECT_EQ(Count("DropBoxIcon(Clone)"), 1u);
}

// A reload belongs to the weapon it was started for. The empty Revolver's reload is dropped when an
// Uzi is picked up, so the Uzi keeps its magazine and its whole reserve; the Revolver, selected
// again when the Uzi runs dry, comes back full.
TEST_F(HeroDropBoxes, AReloadPendingWhenAnotherWeaponIsPickedUpIsDroppedWithTheOldWeapon) {
    HeroScr& h = hero();
    h.WeaponClipAmmo[0] = 0;
    // With the magazine at 0 this call starts the reload at once, so it is pending before the box
    // is placed.
    h.CheckWeaponImageObj();
    ASSERT_TRUE(h.Reloading);
    const engine::Vec3 p = h.transform().position();
    DropAt({p.x + 30, p.y + 20, 0}, 1, false);
    Frames(2);
    ASSERT_EQ(h.Weapon, 2);
    EXPECT_FALSE(h.Reloading);
    // Gives a leftover reload time to show itself: carried over to the Uzi, it could draw on the
    // reserve of 100.
    Seconds(3);
    EXPECT_EQ(h.WeaponClipAmmo[1], 200);
    EXPECT_EQ(h.WeaponAmmo[1], 100) << "the reserve is untouched";
    // Emptied, the Uzi reloads its own reserve; the Revolver's dropped reload never comes back.
    h.WeaponClipAmmo[1] = 0;
    Frames(1);
    EXPECT_EQ(h.Weapon, 2);
    // The Uzi stays in hand because it still has a reserve. That reserve is smaller than the
    // magazine, so all 100 rounds move over: the magazine ends at 100 of 200 and the reserve at 0.
    Seconds(2.1f);
    EXPECT_EQ(h.WeaponClipAmmo[1], 100);
    EXPECT_EQ(h.WeaponAmmo[1], 0);
    EXPECT_EQ(h.WeaponClipAmmo[0], 0) << "the Revolver's reload was dropped with it";
}

} // namespace
} // namespace holdout

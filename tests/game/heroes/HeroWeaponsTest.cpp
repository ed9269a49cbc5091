/*
 * Puts one hero in a level that otherwise stands still and checks its weapons: what a shot
 * creates, how magazines refill, when the hero changes weapon and what the ammunition display
 * shows. Shoot spends a round from the magazine, an empty magazine starts a timed reload from the
 * reserve, and a weapon with both empty gives way to weapon 1. Weapon numbers start at 1, so
 * per-weapon arrays are read at the number minus one. Spells must be stored before Start, and most
 * cases call Start again so that no bullets, timers or purchases carry over.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/heroes/CameraMove.h"
#include "tests/game/heroes/HeroWorld.h"
#include "tests/support/TwoDeviceModes.h"

#include <algorithm>
#include <cmath>

namespace holdout {
namespace {

using engine::GameObject;
using engine::Vec3;

class HeroWeapons : public test::HeroWorld {
protected:
    // The reference belongs to the current world and is dead after the next Start.
    CameraMove& camera() { return *world->Find("Main Camera")->GetComponent<CameraMove>(); }
    // The overhead group is the hero's first child. Its own first child is the ammunition label,
    // and a muzzle effect is added behind the children already there.
    GameObject* Overhead() { return &world->Find("Hero1Obj")->transform().GetChild(0)->gameObject(); }
    // The remainder keeps the sign of the rotation, so -10 comes out as -10 and is lifted to 350,
    // the form used in the case table.
    static float Angle(const BulletScr& b) {
        float a = std::fmod(b.transform().rotation(), 360.0f);
        return a < 0 ? a + 360 : a;
    }
};

TEST_F(HeroWeapons, EachWeaponFiresItsBulletsWithUpgradedDamageEffectShakeAndExtras) {
    struct Case {
        int weapon;
        bool right;
        std::vector<float> angles;
        float damage; // at upgrade level 2
        float shake;
    };
    // Damage is the base plus base times level times the weapon's step: weapon 4 at level 2 gives
    // 0.9 + 0.9 * 2 * 0.3 = 1.44. Weapon 3 fires a fan of three, ten degrees apart, each bullet
    // with the full damage. The angles are compared in order, so the middle bullet has to come
    // first.
    const Case cases[] = {
        {1, true, {0}, 1 + 1 * 2 * 0.5f, 2},          {2, true, {0}, 1 + 1 * 2 * 0.4f, 2},
        {3, true, {0, 10, 350}, 1 + 1 * 2 * 0.4f, 5}, {3, false, {180, 170, 190}, 1 + 1 * 2 * 0.4f, 5},
        {4, false, {180}, 0.9f + 0.9f * 2 * 0.3f, 3}, {5, true, {0}, 0.8f + 0.8f * 2 * 0.3f, 4},
        {6, false, {180}, 10 + 10 * 2 * 0.3f, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "weapon " << c.weapon << (c.right ? " right" : " left"));
        // A new world per case leaves only this shot's bullets to be found.
        Start();
        HeroScr& h = hero();
        controller().WeaponsLevelsArray[static_cast<size_t>(c.weapon - 1)] = 2;
        h.IsRight = c.right;
        h.SelectWeapon(c.weapon);
        // Read before the shot, so the check holds for any magazine size. The three bullets of
        // weapon 3 still cost one round.
        const int clip = h.WeaponClipAmmo[static_cast<size_t>(c.weapon - 1)];
        h.Shoot();
        EXPECT_EQ(h.WeaponClipAmmo[static_cast<size_t>(c.weapon - 1)], clip - 1) << "one round per shot";
        auto bullets = Bullets();
        ASSERT_EQ(bullets.size(), c.angles.size());
        const Vec3 at = position();
        for (size_t i = 0; i < bullets.size(); ++i) {
            const BulletScr& b = *bullets[i];
            EXPECT_NEAR(Angle(b), c.angles[i], 1e-3);
            EXPECT_NEAR(b.Dmg, c.damage, 1e-4);
            // Bullets start 55 to the side the hero faces and 67 above its position, and no frame
            // has run yet to move them.
            EXPECT_EQ(b.transform().position(), (Vec3{at.x + (c.right ? 55.0f : -55.0f), at.y + 67, at.z}));
            EXPECT_EQ(b.gameObject().GetComponent<engine::SpriteRenderer>()->sprite,
                      b.BulletsSprites[static_cast<size_t>(c.weapon - 1)]);
            EXPECT_EQ(b.IsOwn, c.weapon == 1);
            EXPECT_FALSE(b.IsHeal);
            EXPECT_EQ(b.VisibleOnTime, c.weapon == 5 ? 0.1f : 0);
            EXPECT_EQ(b.Shooter.get(), world->Find("Hero1Obj")) << "the bullet knows who fired it";
        }
        EXPECT_EQ(camera()._PowerShake, c.shake);
        // FakeWeapon is the weapon the shot was fired as. It equals the selected one here, but
        // differs when a Revolver shot turns into a grenade.
        EXPECT_EQ(h.FakeWeapon, c.weapon);
        EXPECT_EQ(UniScrs::GetAnimName(world->Find("Hero1Obj")),
                  h.AnimName[static_cast<size_t>(c.weapon - 1)]);
        // The muzzle effect rides on the overhead group, mirrored when facing left.
        ASSERT_EQ(Overhead()->transform().childCount(), 3);
        // Index 2 is the effect just added, after the two children that were there before the
        // shot.
        engine::Transform* effect = Overhead()->transform().GetChild(2);
        const float dx = h.EffectDeltaX[static_cast<size_t>(c.weapon - 1)];
        const float dy = h.EffectDeltaY[static_cast<size_t>(c.weapon - 1)];
        EXPECT_NEAR(effect->position().x, at.x + (c.right ? dx : -dx), 1e-3);
        EXPECT_NEAR(effect->position().y, at.y + dy, 1e-3);
        EXPECT_EQ(effect->localScale().x < 0, !c.right);
    }
}

TEST_F(HeroWeapons, ARevolverBulletWithSpellSeventeenHealsAndNamesItsShooter) {
    Spells({17});
    Start();
    hero().Shoot();
    auto bullets = Bullets();
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_TRUE(bullets[0]->IsHeal);
    EXPECT_TRUE(bullets[0]->IsOwn);
    EXPECT_EQ(bullets[0]->Shooter.get(), world->Find("Hero1Obj"));
    // The spell is still owned, so the weapon alone makes the difference. The last bullet found is
    // taken as the newest.
    hero().SelectWeapon(2);
    hero().Shoot();
    EXPECT_FALSE(Bullets().back()->IsHeal) << "only the Revolver's bullets heal";
}

TEST_F(HeroWeapons, TheRevolverNeverRunsDryItsReloadSparesTheReserve) {
    Start();
    HeroScr& h = hero();
    // No frames run between these calls, so Shoot itself does not wait for the fire interval; the
    // pacing is applied elsewhere.
    for (int i = 0; i < 12; ++i) h.Shoot();
    EXPECT_EQ(h.WeaponClipAmmo[0], 0);
    EXPECT_EQ(Bullets().size(), 12u);
    // The thirteenth call finds an empty magazine and starts the reload instead of firing.
    h.Shoot();
    EXPECT_EQ(Bullets().size(), 12u) << "the empty magazine fires nothing";
    EXPECT_TRUE(h.Reloading);
    h.Shoot();
    EXPECT_EQ(Bullets().size(), 12u) << "nor does a shot during the reload";
    // The two waits enclose the two-second reload: 114 frames are too few, 126 are enough.
    Seconds(1.9f);
    EXPECT_EQ(h.WeaponClipAmmo[0], 0);
    Seconds(0.2f);
    EXPECT_EQ(h.WeaponClipAmmo[0], 12);
    EXPECT_EQ(h.WeaponAmmo[0], 99);
    EXPECT_FALSE(h.Reloading);
}

TEST_F(HeroWeapons, AReloadTakesTwoSecondsOrOneWithSpellEighteen) {
    struct Case {
        bool spell18;
        float delay;
    };
    for (Case c : {Case{false, 2}, Case{true, 1}}) {
        SCOPED_TRACE(c.spell18);
        // The empty list matters too: it overwrites the stored array with zeros, so no spell is
        // left from the round before.
        Spells(c.spell18 ? std::initializer_list<int>{18} : std::initializer_list<int>{});
        Start();
        HeroScr& h = hero();
        h.WeaponClipAmmo[0] = 0;
        // This check is what notices the empty magazine and starts the timer, without a shot or a
        // frame.
        h.CheckWeaponImageObj();
        EXPECT_TRUE(h.Reloading);
        Seconds(c.delay - 0.1f);
        EXPECT_EQ(h.WeaponClipAmmo[0], 0);
        Seconds(0.2f);
        EXPECT_EQ(h.WeaponClipAmmo[0], 12);
    }
}

TEST_F(HeroWeapons, AReloadLoadsTheSelectedWeaponFromItsReserveExceptTheUziWithSpellTwo) {
    struct Case {
        int weapon;
        bool spell2;
        int reserve, clipAfter, reserveAfter;
    };
    // A reload moves the smaller of reserve and magazine size: weapon 5 takes 300 of 500 and
    // leaves 200, while weapon 3 takes all of its 40. Spell 2 spares the reserve of weapon 2 only,
    // as the row for weapon 3 shows.
    const Case cases[] = {
        {2, false, 100, 100, 0},
        {2, true, 100, 100, 100},
        {3, true, 40, 40, 0},
        {5, false, 500, 300, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "weapon " << c.weapon << " spell 2 " << c.spell2);
        Spells(c.spell2 ? std::initializer_list<int>{2} : std::initializer_list<int>{});
        Start();
        HeroScr& h = hero();
        const auto w = static_cast<size_t>(c.weapon - 1);
        h.SelectWeapon(c.weapon);
        h.WeaponClipAmmo[w] = 0;
        h.WeaponAmmo[w] = c.reserve;
        // Called directly, Reload fills the magazine at once; the delay belongs to the path that
        // starts from an empty magazine.
        h.Reload();
        EXPECT_EQ(h.WeaponClipAmmo[w], c.clipAfter);
        EXPECT_EQ(h.WeaponAmmo[w], c.reserveAfter);
    }
}

TEST_F(HeroWeapons, AnEmptiedWeaponWithNothingInReserveGivesWayToAFullRevolverOnTheNextFrame) {
    Start();
    HeroScr& h = hero();
    // A partly used magazine shows that the switch also refills the Revolver, from 3 to 12.
    h.WeaponClipAmmo[0] = 3;
    h.SelectWeapon(3);
    h.WeaponClipAmmo[2] = 0;
    h.WeaponAmmo[2] = 0;
    Frames(1);
    EXPECT_EQ(h.Weapon, 1);
    EXPECT_EQ(h.WeaponClipAmmo[0], 12);
    // ReloadTime is 0.5 here although refilling the Revolver takes two seconds, so it must not be
    // read as the length of a reload.
    EXPECT_EQ(h.ReloadTime, 0.5f);
    EXPECT_EQ(UniScrs::GetSkin(world->Find("Hero1Obj")), "Revolver");
}

// The reserve is what the ammunition bought in the shop fills, so an emptied weapon loads it.
TEST_F(HeroWeapons, AnEmptiedWeaponReloadsFromItsReserveInHandAndGivesWayOnlyWhenBothAreSpent) {
    struct Case {
        int weapon;
        std::initializer_list<int> spells;
        float delay;
        int clipAfter, reserveAfter;
    };
    const Case cases[] = {
        {3, {}, 2, 40, 0},
        {3, {18}, 1, 40, 0},
        {2, {}, 2, 100, 0},
        {2, {2}, 2, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "weapon " << c.weapon << ", " << c.spells.size() << " spell(s)");
        Spells(c.spells);
        Start();
        HeroScr& h = hero();
        const auto w = static_cast<size_t>(c.weapon - 1);
        // With one round left, a single shot empties the magazine and the next frame has to deal
        // with it.
        h.WeaponClipAmmo[w] = 1;
        h.SelectWeapon(c.weapon);
        h.Shoot();
        Frames(1);
        EXPECT_EQ(h.Weapon, c.weapon) << "kept in hand while it reloads";
        EXPECT_TRUE(h.Reloading);
        h.Shoot();
        EXPECT_EQ(h.WeaponClipAmmo[w], 0) << "no shot during the reload";
        Seconds(c.delay - 0.1f);
        EXPECT_EQ(h.WeaponClipAmmo[w], 0);
        Seconds(0.2f);
        EXPECT_EQ(h.WeaponClipAmmo[w], c.clipAfter);
        EXPECT_EQ(h.WeaponAmmo[w], c.reserveAfter);
        EXPECT_EQ(h.Weapon, c.weapon);
        // With spell 2 the reserve is still 100, so emptying the magazine again would start
        // another reload rather than a switch.
        if (c.reserveAfter > 0) continue;
        h.WeaponClipAmmo[w] = 0;
        Frames(1);
        EXPECT_EQ(h.Weapon, 1) << "nothing left to load";
    }
}

TEST_F(HeroWeapons, ChangeWeaponPicksTheNextOwnedWeaponOrTheRevolver) {
    struct Case {
        const char* what;
        int player;
        std::vector<int> owned1, owned2; // weapon numbers in BuyArray and BuyArray3
        int from;
        bool reloading;
        int to;
    };
    // The choice goes upwards only: owning 2 and 5, the hero goes from 1 to 2, from 2 to 5 and
    // from 5 back to 1. Player 1 reads BuyArray, player 2 reads BuyArray3, and players 3 and 4
    // read neither, so they end at the Revolver.
    const Case cases[] = {
        {"nothing owned", 1, {}, {}, 1, false, 1},
        {"the Uzi and the RPD, from the Revolver", 1, {2, 5}, {}, 1, false, 2},
        {"the Uzi and the RPD, from the Uzi", 1, {2, 5}, {}, 2, false, 5},
        {"the Uzi and the RPD, from the RPD", 1, {2, 5}, {}, 5, false, 1},
        {"the Granatamet, from the Granatamet", 1, {6}, {}, 6, false, 1},
        {"player 2 reads its own purchases", 2, {2, 3, 4}, {4}, 1, false, 4},
        {"player 3 owns nothing", 3, {2, 3}, {2, 3}, 1, false, 1},
        {"player 4 owns nothing", 4, {2}, {2}, 2, false, 1},
        {"a pending reload holds the weapon", 1, {2}, {}, 1, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        HeroScr& h = hero();
        // Weapon 1 is not bought, so the purchase arrays begin with weapon 2 and are indexed by
        // the number minus two.
        for (int w : c.owned1) controller().BuyArray[static_cast<size_t>(w - 2)] = 1;
        for (int w : c.owned2) controller().BuyArray3[static_cast<size_t>(w - 2)] = 1;
        h.PlayerNumber = c.player;
        // The field is set directly, without SelectWeapon, so the skin and ReloadTime checked
        // below must come from ChangeWeapon.
        h.Weapon = c.from;
        h.Reloading = c.reloading;
        h.ChangeWeapon();
        EXPECT_EQ(h.Weapon, c.to);
        if (c.reloading) continue;
        EXPECT_EQ(UniScrs::GetSkin(world->Find("Hero1Obj")), h.WeaponsName[static_cast<size_t>(c.to - 1)]);
        EXPECT_EQ(h.ReloadTime, h.WeaponsTimeReload[static_cast<size_t>(c.to - 1)]);
    }
}

TEST_F(HeroWeapons, WhilePausedNoShotIsFiredAndNoRoundSpentThoughAZombieIsInSight) {
    Start();
    // Play is paused by the presence of an object with this name; no flag is set.
    engine::GameObject* pause = world->CreateObject("WindowPauseObj(Clone)");
    Zombie(position().x + 200, position().y);
    Seconds(2);
    EXPECT_TRUE(Bullets().empty());
    EXPECT_EQ(hero().WeaponClipAmmo[0], 12);
    world->Destroy(pause);
    // Twelve frames are less than the half second between shots, so exactly one round can be gone.
    Seconds(0.2f);
    EXPECT_EQ(hero().WeaponClipAmmo[0], 11) << "the first shot once the pause is over";
}

// In two-device play the other device plays on, so the pause window stops no hero: it steers and
// fires as ever.
TEST_F(HeroWeapons, InTwoDevicePlayThePauseStopsNoHero) {
    for (const test::TwoDeviceMode& m : test::kTwoDeviceModes) {
        SCOPED_TRACE(m.name);
        Start();
        m.Apply(controller());
        world->CreateObject("WindowPauseObj(Clone)");
        Frames(1);
        const float x = position().x;
        Stick(1, 0);
        Frames(10);
        // The comparison works both ways: in a mode without multiplayer the hero must not move at
        // all.
        EXPECT_EQ(position().x > x, m.isMultiplayer) << "steers";
        // The stick is released so the hero stands still and the zombie stays 200 away.
        Stick(0, 0);
        Zombie(position().x + 200, position().y);
        Seconds(1);
        EXPECT_EQ(hero().WeaponClipAmmo[0] < 12, m.isMultiplayer) << "fires";
    }
}

TEST_F(HeroWeapons, AZombieInSightIsShotAboutOncePerFireInterval) {
    Start();
    // Counted by the rounds spent, as bullets fly off and go.
    auto shots = [&] { return 12 - hero().WeaponClipAmmo[0]; };
    Zombie(position().x + 200, position().y);
    // At 66 frames, or 1.1 s, shots at about 0, 0.5 and 1 s make three; a frame lost on each
    // interval may leave two.
    Frames(66);
    EXPECT_GE(shots(), 2);
    EXPECT_LE(shots(), 3) << "0.5 s apart plus at most a frame each";
    const int seen = shots();
    // The control is held before the zombie goes, so from here on it is the only reason to fire.
    // The whole test has to spend fewer than twelve rounds, because a reload would refill the
    // magazine and make the count fall.
    hero().ShootStart();
    world->Destroy(world->Find("Zombie"));
    Seconds(2);
    EXPECT_GE(shots(), seen + 3) << "holding the fire control keeps firing";
    hero().ShootEnd();
    Seconds(1);
    const int released = shots();
    Seconds(2);
    EXPECT_EQ(shots(), released) << "nothing in sight and the control released";
}

TEST_F(HeroWeapons, WithSpellTwelveAboutOneRevolverShotInFiftyIsAGrenade) {
    struct Case {
        bool spell12;
        int least, most;
    };
    // One in fifty of 1000 shots is 20 on average. The limits of 8 and 40 leave wide room for
    // chance, while without the spell not one grenade is allowed.
    for (Case c : {Case{false, 0, 0}, Case{true, 8, 40}}) {
        SCOPED_TRACE(c.spell12);
        Spells(c.spell12 ? std::initializer_list<int>{12} : std::initializer_list<int>{});
        Start();
        HeroScr& h = hero();
        int grenades = 0;
        for (int i = 0; i < 1000; ++i) {
            // Refilled for each shot, as an empty magazine would start a reload and block the rest
            // of the loop.
            h.WeaponClipAmmo[0] = 5;
            h.Shoot();
            EXPECT_EQ(h.WeaponClipAmmo[0], 4) << "a grenade spends a Revolver round";
            if (h.FakeWeapon != 6) continue;
            ++grenades;
            const BulletScr& b = *Bullets().back();
            // The damage is weapon 6's base of 10 without upgrades, and the bullet drops the
            // Revolver's IsOwn mark. The selected weapon stays 1 throughout.
            EXPECT_EQ(b.Dmg, 10);
            EXPECT_FALSE(b.IsOwn);
            EXPECT_EQ(b.gameObject().GetComponent<engine::SpriteRenderer>()->sprite, b.BulletsSprites[5]);
            EXPECT_EQ(camera()._PowerShake, 5);
        }
        EXPECT_GE(grenades, c.least);
        EXPECT_LE(grenades, c.most);
        EXPECT_EQ(h.Weapon, 1);
    }
}

TEST_F(HeroWeapons, TheAmmoLabelShowsTheMagazineAboveTheHeadOrAboveTheBar) {
    Start();
    HeroScr& h = hero();
    GameObject* label = &Overhead()->transform().GetChild(0)->gameObject();
    EXPECT_FALSE(label->activeSelf()) << "hidden with the Revolver";
    h.SelectWeapon(2);
    // The magazine holds 200, so a frame has to cut 250 down before the label shows it.
    h.WeaponClipAmmo[1] = 250;
    Frames(1);
    ASSERT_TRUE(label->activeSelf());
    EXPECT_EQ(label->GetComponent<engine::TextMesh>()->text, "200") << "the magazine is cut to its size";
    EXPECT_EQ(label->transform().position().y, position().y + 180);
    // Lost health brings up the bar, and the label moves 40 higher to clear it.
    h.Hp = 50;
    Frames(1);
    EXPECT_EQ(label->transform().position().y, position().y + 220);
    h.SelectWeapon(1);
    Frames(1);
    EXPECT_FALSE(label->activeSelf());
}

TEST_F(HeroWeapons, TheAmmoButtonShowsAtAFifthOfTheReserveAndHidesWhenFullOrWithTheRevolver) {
    struct Step {
        int weapon, reserve;
        bool shown;
    };
    Start();
    HeroScr& h = hero();
    GameObject* button = world->CreateObject("AmmoBuyBt");
    button->SetActive(false);
    h.AmmoBuyObj = button;
    // The steps run on one hero and their order matters. The button appears at 20 of 100, not at
    // 21, and once shown it stays through 99 until the reserve is full. The last step hides it by
    // weapon alone, with the reserve still low.
    for (Step s : {Step{2, 21, false}, Step{2, 20, true}, Step{2, 99, true}, Step{2, 100, false},
                   Step{2, 5, true}, Step{1, 5, false}}) {
        SCOPED_TRACE(testing::Message() << "weapon " << s.weapon << " reserve " << s.reserve);
        h.SelectWeapon(s.weapon);
        h.WeaponAmmo[static_cast<size_t>(s.weapon - 1)] = s.reserve;
        Frames(1);
        EXPECT_EQ(button->activeSelf(), s.shown);
    }
}

} // namespace
} // namespace holdout

// What the diamond shop sells, at work in the first level reached from the menus as a player
// reaches it: every spell (each row plays the same moment of the level twice, once with nothing
// bought and once with only that spell) and the weapon upgrades.
#include "engine/data/TemplateStore.h"
#include "engine/input/KeyCodes.h"
#include "game/enemies/ZombieScr.h"
#include "game/heroes/BulletScr.h"
#include "game/heroes/EnemyBoomScr.h"
#include "game/heroes/HeroScr.h"
#include "game/shell/Spells.h"
#include "game/toolkit/UniScrs.h"
#include "game/waves/SpawnPointScr.h"
#include "tests/game/levels/PlayedLevelWorld.h"

#include <functional>
#include <optional>
#include <vector>

namespace holdout {
namespace {

using engine::GameObject;
namespace key = engine::key;

// A zombie blow strong enough that each softening shows in whole hit points.
constexpr float kBlow = 10;

// Tools for setting up one moment of the first level and reading a single number from it.
// EnterWith fixes what was bought and enters a new level; the other helpers then act through keys,
// buttons or the heroes' own methods. They keep no state between calls, but they do change the
// level, so a measurement counts on a freshly entered one.
class PurchasesInPlay : public test::PlayedLevelWorld {
protected:
    // Writes the whole purchase list before the menus are opened: zeros, with a 1 at the chosen
    // spell. With no spell the zeros still replace what the previous case stored. The index is not
    // checked, so a spell number must stay below the 30 entries.
    void EnterWith(std::optional<int> spell) {
        std::vector<int> spells(30);
        if (spell) spells[static_cast<size_t>(*spell)] = 1;
        UniScrs::StoredIntArraySet("SpellsArray", spells);
        // Past the third run, so that the rate-us window does not cover the menu.
        engine::SettingsStore::Get().SetInt("CountRuns", 10);
        // Templates read afresh: a row may have changed the level's zombies.
        world.reset();
        // The old world is gone by now, so no object of the last level is still standing when the
        // templates are dropped.
        engine::TemplateStore::Get().Clear();
        // An ASSERT that fails in there returns from that method alone, so the caller has to ask
        // HasFatalFailure before it measures.
        PlayFirstLevel();
    }

    // Looked up afresh on each call. The reference belongs to the current world and must not be
    // kept across EnterWith, which destroys it.
    HeroScr& Hero(int n = 1) { return *Object("Hero" + std::to_string(n) + "Obj").GetComponent<HeroScr>(); }
    std::vector<HeroScr*> Heroes() {
        std::vector<HeroScr*> all;
        for (int n = 1; n <= 4; ++n) all.push_back(&Hero(n));
        return all;
    }
    engine::Vec3 At(const HeroScr& hero) { return hero.transform().position(); }
    std::vector<BulletScr*> Bullets() { return world->FindObjectsOfType<BulletScr>(); }

    // One of the level's own zombies, made beside `hero`, that nothing kills.
    ZombieScr& ZombieBeside(const HeroScr& hero, float dx, float blow) {
        // The first entry of the first spawn point serves as the pattern, so the level must have
        // at least one of each.
        auto* point = manager().SpawnPoints[0]->GetComponent<SpawnPointScr>();
        GameObject* zombie =
            world->Instantiate(*point->SpawnObjects[0].ObjToSpawn, At(hero) + engine::Vec3{dx, 0, 0}, 0);
        auto& scr = *zombie->GetComponent<ZombieScr>();
        scr.MaxHp = 1000;
        scr.Dmg = blow;
        Frames(1);
        // Set again after the zombie's first frame, so that whatever that frame did to its health,
        // callers start from exactly 1000 and can read the damage as 1000 - Hp.
        scr.Hp = 1000;
        return scr;
    }
    // Player 1's right key held for `frames` frames: how far hero 1 go
    float WalkRight(
        int frames, const std::function<void()>& each = [] {}) {
        // Only the change in x is returned. `each` runs before every frame, so it can put things
        // in place for the step that is about to be taken.
        const float from = At(Hero()).x;
        backend->SetKey(key::Letter('D'), true);
        for (int f = 0; f < frames; ++f) {
            each();
            Frames(1);
        }
        // The key must come up again, or the hero would walk on through whatever the same row
        // measures next.
        backend->SetKey(key::Letter('D'), false);
        return At(Hero()).x - from;
    }
    // Hit points the heroes lose to the first blow of a zombie standing beside hero 1.
    float FirstBlow() {
        // The zombie has its first frame in here, before the heroes' health is added up below.
        ZombieBeside(Hero(), 50, kBlow);
        float before = 0;
        // Added over all four heroes because the zombie may strike a partner instead of hero 1.
        for (HeroScr* hero : Heroes()) before += hero->Hp;
        float after = before;
        RunUntil(
            [&] {
                after = 0;
                for (HeroScr* hero : Heroes()) after += hero->Hp;
                // Stops in the first frame the sum falls, so a second blow is not added. If none
                // lands within 6 seconds the result is 0, which is outside every armour row's
                // range.
                return after < before;
            },
            6);
        return before - after;
    }
    // Seconds from an emptied Uzi to a loaded one.
    float UziReloadTime() {
        HeroScr& hero = Hero();
        // Weapons are numbered from 1 and their arrays from 0, so weapon 2, the Uzi, has index 1.
        // With one round left, a single shot empties the clip.
        hero.WeaponClipAmmo[1] = 1;
        hero.SelectWeapon(2);
        hero.Shoot();
        int frames = 0;
        RunUntil(
            [&] {
                // The condition is asked once after each frame, so this counts frames: 120 of them
                // make 2 seconds. A reload that never comes ends at 240 frames, or 4 seconds,
                // outside both expected ranges.
                ++frames;
                return hero.WeaponClipAmmo[1] > 0;
            },
            4);
        return static_cast<float>(frames) / 60;
    }
    // Player 1 opens the construction window with the hammer, picks its first entry and confirms
    // where the preview stands: the name of what was built, or nothing when the window was empty
    // or the preview stood on something (then the preview is cancelled).
    std::string BuildFirstEntry() {
        Click("ConstructBt");
        // An open window without entries means an empty stock. The second click on the hammer
        // closes it again, so the next call starts from the same state.
        if (!world->Find("ConstructEntry(Clone)")) {
            Click("ConstructBt");
            return "";
        }
        Click("ConstructEntry(Clone)");
        Click("ConstructOkBt");
        // A preview still carried after the confirmation was refused its place. It is cancelled so
        // that it does not stay in the hero's hands for the next try.
        if (Hero().CarriesPreview()) {
            Click("ConstructCancelBt");
            return "";
        }
        GameObject* built = Hero().CreatedBar.get();
        return built ? built->name() : "";
    }
    // What was built goes again, so that the next preview has room.
    void ClearBuilt() {
        // Harmless when nothing was built or it is already gone: the pointer is then null and just
        // the frame runs.
        if (GameObject* built = Hero().CreatedBar.get()) world->Destroy(built);
        Frames(1);
    }
    // Revolver shots that fly as grenades out of `shots`.
    int GrenadesAmong(int shots) {
        HeroScr& hero = Hero();
        // The clip is made as large as the number of shots, so no reload comes in between.
        hero.WeaponClipAmmo[0] = shots;
        int grenades = 0;
        for (int i = 0; i < shots; ++i) {
            hero.Shoot();
            // FakeWeapon is read straight after each shot, before the next one can change it; 6
            // marks a grenade, and the comparison adds 1 or 0.
            grenades += hero.FakeWeapon == 6;
        }
        return grenades;
    }
};

// Both ends belong to the range. A result that must be exact has the same number twice.
struct Range {
    double lo, hi;
};

// `measure` is called twice, each time in a level just entered, and squeezes what it saw into one
// number: `without` is the range for nothing bought, `with` the range for this spell alone.
struct Row {
    int spell;
    const char* effect;
    std::function<double()> measure;
    Range without, with;
};

// The rows capture the fixture and look heroes up when they run, not when the table is made,
// because each case replaces the world.
TEST_F(PurchasesInPlay, EachSpellAloneChangesTheLevelAsItsDescriptionSays) {
    const std::vector<Row> rows = {
        {spell::Regeneration,
         "hero 1's health 4 s after being wounded to 50",
         [this] {
             Hero().Hp = 50;
             // 240 frames are 4 seconds; the spell has to give back 2 points in that time, and
             // without it the wound stays at 50.
             Frames(4 * 60);
             return Hero().Hp;
         },
         {50, 50},
         {52, 52}},
        {spell::UziStart,
         "the weapon in hand, and its clip",
         [this] { return Hero().Weapon * 1000 + Hero().WeaponClipAmmo[Hero().Weapon - 1]; },
         {1012, 1012},
         {2200, 2200}},
        {spell::UziFreeReload,
         "the Uzi's reserve after its clip is emptied and reloaded",
         [this] {
             // Called for the reload it brings about; the time it returns is not needed here.
             UziReloadTime();
             return Hero().WeaponAmmo[1];
         },
         {0, 0},
         {100, 100}},
        {spell::NoSlowDown,
         "ground covered in half a second with two zombies at the heels",
         [this] {
             // Bare objects that carry just the tag, with no zombie script, so they neither strike
             // nor wander.
             GameObject* zombies[2] = {world->CreateObject("Zombie"), world->CreateObject("Zombie")};
             for (GameObject* zombie : zombies) zombie->SetTag("Zombies");
             return WalkRight(30, [&] {
                 // Moved onto the hero before each frame, so he cannot outrun them. Two at his
                 // heels cut the 120 units of half a second to about 40.
                 for (GameObject* zombie : zombies) zombie->transform().SetPosition(At(Hero()));
             });
         },
         {39, 41},
         {119, 121}},
        {spell::FastWalk,
         "ground covered in half a second",
         [this] { return WalkRight(30); },
         {119, 121},
         {203, 205}},
        {spell::StartBarricades,
         "plank barricades built from the construction window (tens) and those left in stock",
         [this] {
             int built = 0;
             // Five tries for an expected four barricades, so that one too many would show.
             for (int n = 0; n < 5; ++n) {
                 const std::string name = BuildFirstEntry();
                 if (name.empty()) break;
                 built += name == "Barricade0(Clone)";
                 ClearBuilt();
             }
             // 40 means four built and none left. Had building stopped after two with two still in
             // stock, the result would be 22.
             return 10 * built + controller().BuyArray2[0];
         },
         {0, 0},
         {40, 40}},
        {spell::BigDrobovik,
         "the Drobovik's clip, full",
         [this] {
             // A clip that is not full gives -1 and fails, so a larger maximum alone does not
             // pass.
             return Hero().WeaponClipMaxAmmo[2] == Hero().WeaponClipAmmo[2] ? Hero().WeaponClipMaxAmmo[2]
                                                                            : -1;
         },
         {70, 70},
         {140, 140}},
        {spell::BigAvtomat,
         "the Avtomat's clip, full",
         [this] {
             return Hero().WeaponClipMaxAmmo[3] == Hero().WeaponClipAmmo[3] ? Hero().WeaponClipMaxAmmo[3]
                                                                            : -1;
         },
         {250, 250},
         {500, 500}},
        {spell::ArmourLight, "health a blow of 10 takes", [this] { return FirstBlow(); }, {10, 10}, {8, 8}},
        {spell::Unused,
         "walking, a blow, the purses and the stock: nothing differs",
         [this] {
             // The purses and stock are read before anything else happens in the level, and must
             // be empty.
             const double money = controller().Money + controller().Money2 + controller().BuyArray2[0];
             // Each part has its own scale: 120 units walked + 1000 x 10 for the blow + 0 for the
             // money + 100 maximum health = 10220.
             return WalkRight(30) + 1000 * FirstBlow() + 1e6 * money + Hero().MaxHp;
         },
         {10220, 10220},
         {10220, 10220}},
        {spell::WaveBonus,
         "diamonds paid for a level lost in its first wave with no kill",
         [this] {
             for (auto& point : manager().SpawnPoints)
                 for (auto& entry : point->GetComponent<SpawnPointScr>()->SpawnObjects)
                     if (auto* zombie = entry.ObjToSpawn->GetComponent<ZombieScr>()) {
                         zombie->MaxHp = 1e9f;
                         zombie->WalkSpeed *= 4;
                         zombie->Dmg = 1000;
                     }
             for (HeroScr* hero : Heroes()) hero->Hp = 1;
             const int before = controller().Almazes;
             // EXPECT and not ASSERT, because googletest's ASSERT cannot be used in a function
             // that returns a value.
             EXPECT_TRUE(RunUntilShown("WindowFailedObj(Clone)", 120));
             // With no kill the reward for kills is 0, so the one diamond expected with the spell
             // is the bonus itself.
             return controller().Almazes - before;
         },
         {0, 0},
         {1, 1}},
        {spell::StartMoney,
         "the two purses together at the start",
         [this] { return controller().Money + controller().Money2; },
         {0, 0},
         {150, 150}},
        {spell::RevolverGrenade,
         "grenades among 2000 Revolver shots",
         [this] { return GrenadesAmong(2000); },
         {0, 0},
         {20, 60}},
        {spell::ArmourMedium, "health a blow of 10 takes", [this] { return FirstBlow(); }, {10, 10}, {9, 9}},
        {spell::LuckyBuild,
         "steel barricades among 100 plank barricades confirmed from the construction window",
         [this] {
             controller().BuyArray2[0] = 100;
             int steel = 0;
             // A refused preview uses up a try but no stock, so the limit of 300 leaves room for
             // refusals and still ends the loop if building stops working.
             for (int tries = 0; tries < 300 && controller().BuyArray2[0] > 0; ++tries) {
                 steel += BuildFirstEntry() == "Barricade2(Clone)";
                 ClearBuilt();
             }
             // A steel barricade must also be paid for from the plank stock, so all 100 units have
             // to be gone.
             EXPECT_EQ(controller().BuyArray2[0], 0) << "each took a unit of the kind picked";
             return steel;
         },
         {0, 0},
         {6, 28}},
        {spell::Tough,
         "hero 1's health and maximum",
         [this] { return Hero().Hp == Hero().MaxHp ? Hero().MaxHp : -1; },
         {100, 100},
         {120, 120}},
        {spell::LastStand,
         "what a zombie 80 units from a falling hero loses in half a second",
         [this] {
             // Its blow is 0, so the zombie harms nobody while it stands there.
             ZombieScr& zombie = ZombieBeside(Hero(), 80, 0);
             Hero().Hp = 0;
             Frames(30);
             // Checked both ways: the grave must be there with the spell and must not be there
             // without it.
             EXPECT_EQ(world->Find("HeroGrave(Clone)") != nullptr, controller().HasSpell(spell::LastStand));
             return 1000 - zombie.Hp;
         },
         {0, 4},
         {34, 38}},
        {spell::HealingBullets,
         "a wounded partner's health after a Revolver bullet flies through him",
         [this] {
             HeroScr& shooter = Hero();
             HeroScr& partner = Hero(2);
             partner.Hp = 50;
             // The partner is placed in the line of fire, 150 units to the right, and the shooter
             // is turned that way. Six frames give the bullet time to pass through him.
             partner.transform().SetPosition(At(shooter) + engine::Vec3{150, 0, 0});
             shooter.IsRight = true;
             shooter.Shoot();
             Frames(6);
             return partner.Hp;
         },
         {50, 50},
         {51, 51}},
        {spell::QuickReload,
         "seconds to reload an emptied Uzi",
         [this] { return UziReloadTime(); },
         {1.95, 2.05},
         {0.95, 1.05}},
        {spell::ArmourHeavy, "health a blow of 10 takes", [this] { return FirstBlow(); }, {10, 10}, {9, 9}},
        {spell::BlastArmour,
         "health an exploding zombie's blast takes from hero 1 standing in it",
         [this] {
             GameObject* blast = world->CreateObject("ZombieBlast");
             blast->transform().SetPosition(At(Hero()));
             auto* boom = blast->AddComponent<EnemyBoomScr>();
             Frames(1);
             // Read after the new component's first frame, so the difference holds just what the
             // direct call to BoomDamage takes.
             const float before = Hero().Hp;
             boom->BoomDamage();
             return before - Hero().Hp;
         },
         {20, 20},
         {10, 10}},
    };
    for (const Row& row : rows) {
        for (bool bought : {false, true}) {
            SCOPED_TRACE(testing::Message() << "spell " << row.spell << (bought ? " bought" : " not bought")
                                            << ": " << row.effect);
            EnterWith(bought ? std::optional<int>(row.spell) : std::nullopt);
            // Without a level there is nothing to measure, and the remaining rows would most
            // likely fail the same way. A value out of range, by contrast, lets the other rows run
            // on.
            if (HasFatalFailure()) return;
            const double seen = row.measure();
            const Range expected = bought ? row.with : row.without;
            EXPECT_GE(seen, expected.lo);
            EXPECT_LE(seen, expected.hi);
        }
    }
}

// Two Revolver upgrades bought on the upgrades screen: every hero's Revolver bullet takes 1 x (1 +
// 2 x 0.5) = 2 from a zombie; one Uzi upgrade makes its bullets 1 x (1 + 0.4).
TEST_F(PurchasesInPlay, UpgradesBoughtOnTheScreenMakeTheBulletsOfTheNextLevelHitHarder) {
    // The two results are taken differently: `revolverHit` is health a zombie really loses,
    // `uziBullet` the damage written on a bullet just fired.
    struct Case {
        int revolverUpgrades, uziUpgrades;
        float revolverHit, uziBullet;
    };
    for (const Case c : {Case{0, 0, 1, 1}, Case{2, 1, 2, 1.4f}}) {
        SCOPED_TRACE(c.revolverUpgrades);
        engine::SettingsStore::Get().SetInt("Almazes", 100);
        engine::SettingsStore::Get().SetInt("CountRuns", 10);
        // The steps of PlayFirstLevel are spelled out here because the upgrades screen is opened
        // from the level selection, between the two clicks on Play.
        StartRun();
        Click("PlayBt");
        Click("WeaponsBt");
        for (int i = 0; i < c.revolverUpgrades; ++i) Click("UpgradeBuyBt1");
        for (int i = 0; i < c.uziUpgrades; ++i) Click("UpgradeBuyBt2");
        Click("UpgradesCloseBt");
        // The second Revolver upgrade costs more than the first, 25 and then 35, and the Uzi's
        // costs 30, so the second case leaves 100 - 60 - 30 = 10.
        EXPECT_EQ(controller().Almazes, 100 - (c.revolverUpgrades ? 25 + 35 : 0) - (c.uziUpgrades ? 30 : 0));
        Click("PlayBt");
        ASSERT_EQ(world->activeScene().name, "Game_level1");

        ZombieScr& zombie = ZombieBeside(Hero(), 300, 0);
        // The test fires nothing itself up to here; it waits for the heroes to shoot. The health
        // is looked at after every frame, so that the first hit is the one measured.
        ASSERT_TRUE(RunUntil([&] { return zombie.Hp < 1000; }, 5)) << "nobody shot the zombie";
        EXPECT_FLOAT_EQ(1000 - zombie.Hp, c.revolverHit);

        HeroScr& hero = Hero();
        hero.SelectWeapon(2);
        hero.Shoot();
        // Taken right after the shot, before a frame can pass, and relies on the newest bullet
        // being last in the list.
        EXPECT_FLOAT_EQ(Bullets().back()->Dmg, c.uziBullet);
    }
}

} // namespace
} // namespace holdout

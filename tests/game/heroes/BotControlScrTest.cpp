#include "game/heroes/BotControlScr.h"

#include "engine/core/Random.h"
#include "game/heroes/DropBoxScr.h"
#include "game/heroes/HeroScr.h"
#include "game/toolkit/UniScrs.h"
#include "tests/game/heroes/HeroesLevel.h"

#include <cmath>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace holdout {
namespace {

using engine::Vec2;
using engine::Vec3;
using Mode = BotStep::Mode;

constexpr float kFrame = 1.0f / 60;

// "BotGame_level": a partner (player 2, Revolver, "Hero" skeleton) at (0, -200) under a camera
// that nothing moves, whose view shows x from -800 to 800. Templates: "BotDropBox" (a landed
// health box), "BotItem" (a placed item), "BotZombie".
class BotLevel : public test::HeroesLevel {
protected:
    void SetUp() override {
        HeroesLevel::SetUp();
        Start("BotGame_level");
    }
    void TearDown() override {
        if (world) world->random().SetBitSource({});
        HeroesLevel::TearDown();
    }

    BotControlScr& partner() { return Get<BotControlScr>("PartnerObj"); }
    HeroScr& hero() { return Get<HeroScr>("PartnerObj"); }
    engine::GameObject& partnerObj() { return *world->Find("PartnerObj"); }
    // The partner's own schedule taken away, so that a test makes its decisions.
    void Quiet() { partner().CancelInvoke(); }
    // The next random draws land at these fractions of their ranges (1 is the upper end), and
    // every draw after them at the lower end.
    void Draws(std::vector<double> fractions) {
        auto queue = std::make_shared<std::deque<double>>(fractions.begin(), fractions.end());
        world->random().SetBitSource([queue] {
            double f = queue->empty() ? 0 : queue->front();
            if (!queue->empty()) queue->pop_front();
            return static_cast<uint32_t>(f * 4294967295.0);
        });
    }
    DropBoxScr& Box(Vec3 at, int type = 6) {
        auto& box = *Place("BotDropBox", at).GetComponent<DropBoxScr>();
        box.Type = type;
        return box;
    }
};

constexpr double kBox = 0.5; // the weighted draw that goes for a box
constexpr double kWander = 0;

TEST_F(BotLevel, SetUpFindsItsWorldAndDrawsItsOffsetSpeedAndFirstTarget) {
    EXPECT_TRUE(partner()._GeneralScr);
    EXPECT_EQ(partner()._Camera.get(), world->Find("Main Camera"));
    EXPECT_EQ(partner()._HeroScr.get(), &hero());
    EXPECT_TRUE(partner().IsInvoking("Timer"));
    EXPECT_TRUE(partner().IsInvoking("CheckMoney"));

    for (double end : {0.0, 1.0}) {
        Load("BotGame_level");
        Draws({end, end, end, end, end});
        Frames(1);
        float sign = end == 0 ? -1 : 1;
        EXPECT_FLOAT_EQ(partner().DeltaY, 50 * sign);
        EXPECT_EQ(partner().TargetPoint, (Vec3{100 * sign, -200 + 100 * sign, 0}));
        EXPECT_FLOAT_EQ(partner().Speed, end == 0 ? 125 : 150);
    }
}

// Nothing but the partner's own set-up starts the purchase cycle: 3 s after it, then every 3 s.
TEST_F(BotLevel, BuysFromTheSharedPurseFrom3sAfterSetUpOnEvery3s) {
    hero().isDie = true; // stays where it is while the decisions run
    controller().Money2 = 210;
    double setUp = world->time().time;
    while (hero().Weapon == 1 && world->time().time < 10) Frames(1);
    EXPECT_NEAR(world->time().time - setUp, 3, 1.5 * kFrame);
    EXPECT_EQ(hero().Weapon, 2);
    EXPECT_EQ(controller().Money2, 0);

    controller().Money2 = 480;
    double bought = world->time().time;
    while (hero().Weapon == 2 && world->time().time < 10) Frames(1);
    EXPECT_NEAR(world->time().time - bought, 3, 1.5 * kFrame);
    EXPECT_EQ(hero().Weapon, 3);
}

// One check buys in table order, each step seeing the one before; a purchase sets the fire
// interval and the skin but leaves the magazine as it is.
TEST_F(BotLevel, PurchasesFollowTheUpgradeTable) {
    struct Case {
        int weapon;
        float money;
        int weaponAfter;
        float moneyAfter;
    };
    for (Case c :
         {Case{1, 700, 3, 10}, Case{1, 209, 1, 209}, Case{2, 479, 2, 479}, Case{3, 1050, 4, 0},
          Case{4, 2040, 5, 0}, Case{1, 3780, 5, 0}, Case{5, 99999, 5, 99999}, Case{6, 99999, 6, 99999}}) {
        SCOPED_TRACE(testing::Message() << "weapon " << c.weapon << ", money " << c.money);
        hero().Weapon = c.weapon;
        hero().ReloadTime = 9;
        hero().WeaponClipAmmo.assign(6, 3);
        UniScrs::SetSkin(&partnerObj(), "default");
        controller().Money2 = c.money;
        partner().CheckMoney();
        EXPECT_EQ(hero().Weapon, c.weaponAfter);
        EXPECT_FLOAT_EQ(controller().Money2, c.moneyAfter);
        bool bought = c.weaponAfter != c.weapon;
        EXPECT_FLOAT_EQ(hero().ReloadTime, bought ? hero().WeaponsTimeReload[c.weaponAfter - 1] : 9);
        EXPECT_EQ(UniScrs::GetSkin(&partnerObj()),
                  bought ? hero().WeaponsName[c.weaponAfter - 1] : "default");
        EXPECT_EQ(hero().WeaponClipAmmo, std::vector<int>(6, 3));
    }
}

// The autopilot's hero decides with the partner's logic but is steered by its stick; it leaves
// the partners' purse alone.
TEST_F(BotLevel, AStickSteeredHeroBuysNothingFromThePartnersPurse) {
    hero().isBot = false;
    hero().Weapon = 1;
    controller().Money2 = 700;
    partner().CheckMoney();
    EXPECT_EQ(hero().Weapon, 1);
    EXPECT_FLOAT_EQ(controller().Money2, 700);
    EXPECT_TRUE(partner().IsInvoking("CheckMoney"));
}

// Weapon boxes while the magazine holds under a third (integer division); health when hurt; a
// magazine refill for anything but the Revolver that is not full; never a construction kit.
TEST_F(BotLevel, WantsABoxByItsContentAndItsOwnState) {
    struct Case {
        int type, weapon, clip;
        float hp;
        bool wanted;
    };
    DropBoxScr& box = Box({500, -200, 0});
    for (Case c : {Case{6, 1, 12, 100, false}, Case{6, 1, 12, 80, true}, Case{1, 1, 12, 100, true},
                   Case{1, 2, 67, 100, false}, Case{3, 2, 66, 100, false}, Case{1, 2, 65, 100, true},
                   Case{5, 3, 23, 100, false}, Case{5, 3, 22, 100, true}, Case{7, 1, 0, 100, false},
                   Case{7, 2, 200, 100, false}, Case{7, 2, 199, 100, true}, Case{8, 2, 0, 50, false},
                   Case{9, 1, 0, 50, false}, Case{13, 1, 0, 50, false}}) {
        box.Type = c.type;
        hero().Weapon = c.weapon;
        hero().WeaponClipAmmo[static_cast<size_t>(c.weapon - 1)] = c.clip;
        hero().Hp = c.hp;
        EXPECT_EQ(partner().IsWanted(box), c.wanted)
            << "box " << c.type << ", weapon " << c.weapon << " holding " << c.clip << ", health " << c.hp;
    }
}

// With two boxes lying on the field either may be chosen; the chosen one is claimed for 14 s and
// the partner heads there without stopping for zombies, deciding again in 10 to 14 s.
TEST_F(BotLevel, GoesForEitherOfTwoUsableBoxesAndClaimsIt) {
    Quiet();
    hero().Hp = 50;
    DropBoxScr& first = Box({500, -200, 0});
    DropBoxScr& second = Box({-500, -250, 0});
    Draws({kBox, 0, 0});
    partner().Timer();
    EXPECT_EQ(partner().RandomBoxIdx, 0);
    EXPECT_EQ(partner().TargetPoint, (Vec3{500, -200, 0}));
    EXPECT_TRUE(first.IsBusy);
    EXPECT_TRUE(partner().NoSeeZombies);
    EXPECT_TRUE(partner().IsInvoking("Timer"));

    Draws({kBox, 1, 0});
    partner().Timer();
    EXPECT_EQ(partner().RandomBoxIdx, 1);
    EXPECT_EQ(partner().TargetPoint, (Vec3{-500, -250, 0}));
    EXPECT_TRUE(second.IsBusy);

    // Still, so that nobody reaches a box; the claims run out on their own.
    Quiet();
    hero().isDie = true;
    world->random().SetBitSource({});
    Frames(static_cast<int>(13.9f * 60));
    EXPECT_TRUE(first.IsBusy);
    Frames(12);
    EXPECT_FALSE(first.IsBusy);
    EXPECT_FALSE(second.IsBusy);
}

// A box that is falling, claimed or of no use, or no box at all, costs a retry after 0.01 s: the
// next frame decides again (here: wanders to the field's lower left corner).
TEST_F(BotLevel, ARejectedBoxIsRetriedAtOnce) {
    struct Case {
        const char* name;
        int boxes; // 0 or 1
        bool falling, claimed, hurt;
    };
    for (Case c : {Case{"no box", 0, false, false, true}, Case{"falling", 1, true, false, true},
                   Case{"claimed", 1, false, true, true}, Case{"of no use", 1, false, false, false}}) {
        SCOPED_TRACE(c.name);
        Load("BotGame_level");
        Frames(1);
        Quiet();
        hero().isDie = true;
        hero().Hp = c.hurt ? 50 : 100;
        if (c.boxes) {
            DropBoxScr& box = Box({500, -200, 0});
            box.IsFly = c.falling;
            box.IsBusy = c.claimed;
        }
        Vec3 before = partner().TargetPoint;
        Draws({kBox, 0});
        partner().Timer();
        EXPECT_EQ(partner().TargetPoint, before);
        EXPECT_FALSE(partner().NoSeeZombies);
        for (engine::GameObject* box : world->FindGameObjectsWithTag("DropBoxes"))
            EXPECT_EQ(box->GetComponent<DropBoxScr>()->IsBusy, c.claimed);
        Frames(1);
        EXPECT_EQ(partner().TargetPoint, (Vec3{-890, -500, 0}));
    }
}

// Without placed items anywhere on the field's strip; by one item, within 100 of it; among several,
// between the leftmost and the rightmost. The next decision follows in 2 to 6 s.
TEST_F(BotLevel, WandersAmongThePlacedItems) {
    struct Case {
        const char* name;
        std::vector<float> itemsX;
        std::vector<double> draws;
        Vec3 target;
    };
    for (const Case& c : {Case{"no items, low end", {}, {kWander, 0, 0}, {-890, -500, 0}},
                          Case{"no items, high end", {}, {kWander, 1, 1}, {3017, -229, 0}},
                          Case{"one item", {300}, {kWander, 0, 1}, {200, -150, 0}},
                          Case{"several items", {100, 700, 400}, {kWander, 1, 0}, {700, -500, 0}}}) {
        SCOPED_TRACE(c.name);
        Load("BotGame_level");
        Frames(1);
        Quiet();
        for (float x : c.itemsX) Place("BotItem", {x, -250, 0});
        Draws(c.draws);
        partner().Timer();
        EXPECT_NEAR(partner().TargetPoint.x, c.target.x, 0.01);
        EXPECT_NEAR(partner().TargetPoint.y, c.target.y, 0.01);
        EXPECT_EQ(partner().TargetPoint.z, 0);
        EXPECT_FALSE(partner().NoSeeZombies);
        EXPECT_EQ(partner().items.size(), c.itemsX.size());
        if (c.itemsX.size() > 1) {
            EXPECT_EQ(partner().MinX, 100);
            EXPECT_EQ(partner().MaxX, 700);
        }
        world->random().SetBitSource({});
        Frames(static_cast<int>(1.9f * 60));
        EXPECT_EQ(partner().TargetPoint.x, c.target.x) << "decided again before 2 s";
    }
}

// One frame of walking, from (0, -200) with a row offset of 20, by what is near: the step Decide
// returns and the move the partner then makes. Backing away heads for the zombie's offset times
// 1000 taken as a point, far off on the far side but not exactly level.
TEST_F(BotLevel, StepsByTheZombiesNearAndItsTarget) {
    struct Case {
        const char* name;
        std::optional<Vec3> zombie;
        bool headingForBox;
        Vec3 target;
        Mode mode;
        Vec2 heading;
        float speed; // 0: its own walking speed
        bool facingBefore, facingAfter;
    };
    const Case cases[] = {
        {"walks to its target", {}, false, {1000, -200, 0}, Mode::ToTarget, {1, 0}, 0, false, true},
        {"turns to a target on its left",
         {},
         false,
         {-1000, -200, 0},
         Mode::ToTarget,
         {-1, 0},
         0,
         true,
         false},
        {"stands once there", {}, false, {-3, -201, 0}, Mode::Stand, {0, 0}, 0, true, true},
        {"backs away from a zombie too close, even heading for a box",
         Vec3{100, -200, 0},
         true,
         {1000, -200, 0},
         Mode::BackAway,
         Vec2{-100000, 200}.Normalized(),
         100,
         false,
         false},
        {"keeps heading for its box with a zombie in sight, facing the zombie",
         Vec3{400, -150, 0},
         true,
         {-1000, -200, 0},
         Mode::ToTarget,
         {-1, 0},
         0,
         false,
         true},
        {"wandering, lines up with a zombie in sight",
         Vec3{400, -150, 0},
         false,
         {-1000, -200, 0},
         Mode::LineUp,
         {0, 1},
         0,
         false,
         true},
        {"a zombie beyond 680 but in the camera's view does not stop it",
         Vec3{790, -200, 0},
         false,
         {-1000, -200, 0},
         Mode::ToTarget,
         {-1, 0},
         0,
         true,
         false},
        {"a zombie beyond 680 and out of view is not seen",
         Vec3{900, -200, 0},
         false,
         {1000, -200, 0},
         Mode::ToTarget,
         {1, 0},
         0,
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load("BotGame_level");
        Frames(1);
        Quiet();
        if (c.zombie) Place("BotZombie", *c.zombie);
        BotControlScr& bot = partner();
        bot.DeltaY = 20;
        bot.TargetPoint = c.target;
        bot.NoSeeZombies = c.headingForBox;
        hero().IsRight = c.facingBefore;
        hero().StartShoot = true; // no shot cuts into the walk
        UniScrs::SetAnimFlipX(&partnerObj(), !c.facingBefore);
        partnerObj().transform().SetPosition({0, -200, 0});
        hero().isDie = true;
        Frames(1); // the controller lists the zombie
        hero().isDie = false;
        UniScrs::SetAnim(&partnerObj(), c.mode == Mode::Stand ? "Walk" : "Stand", true, 1);

        Vec3 from = partnerObj().transform().position();
        BotStep step = bot.Decide();
        EXPECT_EQ(step.mode, c.mode);
        Vec2 heading = step.Heading(from);
        EXPECT_NEAR(heading.x, c.heading.x, 1e-3);
        EXPECT_NEAR(heading.y, c.heading.y, 1e-3);
        EXPECT_EQ(partnerObj().transform().position(), from) << "deciding moves nothing";

        Frames(1);
        float speed = c.speed > 0 ? c.speed : bot.Speed;
        Vec3 to = partnerObj().transform().position();
        EXPECT_NEAR(to.x, from.x + c.heading.x * speed * kFrame, 1e-3);
        EXPECT_NEAR(to.y, from.y + c.heading.y * speed * kFrame, 1e-3);
        EXPECT_EQ(hero().IsRight, c.facingAfter);
        EXPECT_EQ(UniScrs::GetAnimFlipX(&partnerObj()), !c.facingAfter);
        EXPECT_EQ(UniScrs::GetAnimName(&partnerObj()), c.mode == Mode::Stand ? "Stand" : "Walk");
    }
}

// Of the zombies in sight the nearest counts; once they are gone none does.
TEST_F(BotLevel, SeesTheNearestZombieInSight) {
    Quiet();
    Vec3 from = At("PartnerObj");
    for (float x : {600.0f, -300.0f, -500.0f, 1200.0f}) Place("BotZombie", {x, -200, 0});
    Frames(1);
    ASSERT_TRUE(partner().NearestZombie);
    EXPECT_EQ(partner().NearestZombie->position().x, -300);
    EXPECT_EQ(partner().Distance, UniScrs::SqrtDistance2(from, {-300, -200, 0}));
    for (engine::GameObject* zombie : world->FindGameObjectsWithTag("Zombies")) world->Destroy(zombie);
    Frames(2);
    EXPECT_FALSE(partner().NearestZombie);
    EXPECT_EQ(partner().Distance, 1e8f);
}

TEST_F(BotLevel, ADeadPartnerStaysPutAndALivingOneKeepsToTheField) {
    Quiet();
    partner().TargetPoint = {5000, 500, 0};
    hero().isDie = true;
    Vec3 before = partnerObj().transform().position();
    Frames(30);
    EXPECT_EQ(partnerObj().transform().position(), before);

    hero().isDie = false;
    partnerObj().transform().SetPosition({2999, -101, 7});
    Frames(10);
    EXPECT_EQ(partnerObj().transform().position(), (Vec3{3000, controller().MapYMax, 0}));
}

// On a hero steered by its stick (as the simulator's autopilot drives hero 1) the behaviour keeps
// deciding but leaves the walking to whoever reads its steps.
TEST_F(BotLevel, OnAHumanHeroItDecidesButDoesNotWalk) {
    Quiet();
    hero().isBot = false;
    partner().TargetPoint = {1000, -200, 0};
    Vec3 before = At("PartnerObj");
    Frames(10);
    EXPECT_EQ(At("PartnerObj"), before);
    BotStep step = partner().Decide();
    EXPECT_EQ(step.mode, Mode::ToTarget);
    EXPECT_GT(step.Heading(before).x, 0.99);
    EXPECT_EQ(step.faceX, 1000);
}

} // namespace
} // namespace holdout

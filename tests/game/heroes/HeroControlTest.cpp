/*
 * Drives a hero through whole frames and checks how the stick, zombies, health, knockback, bounds,
 * camera and start spells act on it. A test chooses its spells or platform before Start, because
 * the hero takes them up while it is set up; it then pushes the stick or writes fields, steps
 * Frames or Seconds, and reads back position, animation and panels. Table tests call Start again
 * for each case so that a case begins anew. Walking is measured per frame but the camera's pull
 * per second, so frame length matters in some tests and not in others.
 */
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Application.h"
#include "engine/render/SpriteRenderer.h"
#include "game/heroes/BarricadeAcceptScr.h"
#include "game/heroes/BotControlScr.h"
#include "game/heroes/CameraMove.h"
#include "tests/game/heroes/HeroWorld.h"

#include <functional>

namespace holdout {
namespace {

using engine::GameObject;
using engine::Vec3;

class HeroControl : public test::HeroWorld {
protected:
    bool FlipX() { return world->Find("Hero1Obj")->GetComponent<engine::SkeletonAnimation>()->flipX; }
    // Children 0 and 1 are the sticks, 2 is the panel shown while the hero is down, and 3 is the
    // desktop panel. The lookup goes through the parent so that a hidden child can still be
    // reached.
    engine::GameObject* Panel(int child) {
        return &world->Find("Joystick1")->transform().GetChild(child)->gameObject();
    }
    // Ground covered in the second frame of a push to the right, after the first has set it going.
    float StepRight() {
        Stick(1, 0);
        Frames(1);
        const float before = position().x;
        Frames(1);
        return position().x - before;
    }
};

TEST_F(HeroControl, ZombiesCloseBySlowTheHeroUnlessSpellThreeIsOwned) {
    struct Case {
        const char* what;
        std::vector<Vec3> zombies; // offsets from the hero
        bool spell3;
        float step;
    };
    // The expected step is 4 divided by one more than the number of zombies within the radius: two
    // zombies give 4 / 3 and one gives 2. A zombie at exactly 50 units no longer counts.
    const Case cases[] = {
        {"no zombie", {}, false, 4},
        {"two zombies within the radius", {{10, 0, 0}, {0, 20, 0}}, false, 4.0f / 3},
        {"two zombies, spell 3", {{10, 0, 0}, {0, 20, 0}}, true, 4},
        {"one zombie just outside (50 units)", {{0, 50, 0}}, false, 4},
        {"one zombie inside, one outside", {{0, 30, 0}, {0, -60, 0}}, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Spells(c.spell3 ? std::initializer_list<int>{3} : std::initializer_list<int>{});
        Start();
        // The zombies ride along with the hero, so the distances stay as set.
        std::vector<engine::GameObject*> zombies;
        for (size_t i = 0; i < c.zombies.size(); ++i) zombies.push_back(Zombie(0, 0));
        auto follow = [&] {
            for (size_t i = 0; i < zombies.size(); ++i)
                zombies[i]->transform().SetPosition(position() + c.zombies[i]);
        };
        follow();
        Stick(1, 0);
        Frames(1);
        // The first frame has already moved the hero, so the zombies are put back at their offsets
        // before the frame that is measured.
        follow();
        const float before = position().x;
        Frames(1);
        EXPECT_NEAR(position().x - before, c.step, 1e-3);
    }
}

TEST_F(HeroControl, SteeringIsPerFrameSoHalfTheFramesCoverHalfTheGround) {
    struct Case {
        int fps;
        float covered;
    };
    // Both cases last one second of game time. At 4 units a frame, 60 frames cover 240 and 30
    // cover 120, and the tolerance of 4.5 leaves room for one missed step of 4.
    for (Case c : {Case{60, 240}, Case{30, 120}}) {
        SCOPED_TRACE(c.fps);
        Start();
        const float start = position().x;
        Stick(1, 0);
        Frames(c.fps, 1.0f / static_cast<float>(c.fps));
        EXPECT_NEAR(position().x - start, c.covered, 4.5f) << "one frame of slack for the first read";
    }
}

TEST_F(HeroControl, TheStickSetsFacingAndAPurelyVerticalPushFacesLeft) {
    struct Case {
        float h, v;
        bool right;
    };
    // Facing right needs h above 0, whichever axis is larger: 0.3 beside a v of 0.9 still faces
    // right, while h = 0 with a vertical push falls to the left.
    for (Case c : {Case{1, 0, true}, Case{-1, 0, false}, Case{0, 1, false}, Case{0, -1, false},
                   Case{0.3f, 0.9f, true}}) {
        SCOPED_TRACE(testing::Message() << c.h << "," << c.v);
        Start();
        Stick(c.h, c.v);
        Frames(2);
        EXPECT_EQ(hero().IsRight, c.right);
        EXPECT_EQ(FlipX(), !c.right);
        EXPECT_EQ(UniScrs::GetAnimName(world->Find("Hero1Obj")), "Walk");
    }
    Start();
    Stick(1, 0);
    Frames(2);
    // A released stick also reads h = 0, yet it must not be taken for the vertical push above: the
    // hero was facing right and has to stay so.
    Stick(0, 0);
    Frames(1);
    EXPECT_TRUE(hero().IsRight) << "letting go keeps the facing";
    EXPECT_EQ(UniScrs::GetAnimName(world->Find("Hero1Obj")), "Stand");
}

TEST_F(HeroControl, OnlyAZombieOnTheFacingSideWithinSightOrTheCameraStripIsSeen) {
    struct Case {
        const char* what;
        bool facingRight;
        float dx;
        float stripLeft, stripRight;
        bool seen;
    };
    // A strip of 0 to 0 is empty, which leaves the sight of 680 units to decide alone. A real
    // strip extends sight ahead of the hero but never behind: the zombie at -300 lies inside
    // -1000..2000 and still goes unseen.
    const Case cases[] = {
        {"in front, close", true, 100, 0, 0, true},
        {"behind, very close", true, -10, 0, 0, false},
        {"in front beyond 680", true, 700, 0, 0, false},
        {"in front beyond 680 but inside the camera strip", true, 700, 1000, 2000, true},
        {"behind, inside the camera strip", true, -300, -1000, 2000, false},
        {"facing left, in front", false, -600, 0, 0, true},
        {"facing left, behind", false, 100, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        // Written directly, which works because the stick is at rest and a resting stick keeps the
        // facing.
        hero().IsRight = c.facingRight;
        auto* camera = world->Find("Main Camera")->GetComponent<CameraMove>();
        camera->LeftBoard = c.stripLeft;
        camera->RightBoard = c.stripRight;
        Zombie(position().x + c.dx, position().y);
        Frames(1);
        EXPECT_EQ(hero().IsSeeEnemy, c.seen);
        EXPECT_EQ(hero().StartShoot, c.seen) << "sight starts the fire cycle";
    }
}

TEST_F(HeroControl, AFallenHeroStaysDownUntilTheCountdownToTheNextWaveReachesOne) {
    struct Case {
        const char* what;
        int timeToWave;
        bool isWin, isDef;
        bool standsUp;
    };
    // One second of countdown is enough to stand up, but a decided level overrides it: with 5 on
    // the clock the hero stays down once isWin or isDef is set.
    const Case cases[] = {
        {"during a wave", 0, false, false, false},
        {"countdown under way", 1, false, false, true},
        {"the level is won", 5, true, false, false},
        {"the level is lost", 5, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        hero().Hp = 0;
        Frames(2);
        ASSERT_TRUE(hero().isDie);
        EXPECT_EQ(UniScrs::GetAnimName(world->Find("Hero1Obj")), "Die");
        EXPECT_TRUE(Panel(2)->activeSelf()) << "the waiting panel shows";
        EXPECT_FALSE(Panel(0)->activeSelf());
        EXPECT_FALSE(Panel(1)->activeSelf());
        const Vec3 fallen = position();
        // The stick stays pushed through the rest of the case, so the hero has a reason to move
        // and only its being dead holds it still for these ten frames.
        Stick(1, 0);
        Frames(10);
        EXPECT_EQ(position().x, fallen.x) << "a dead hero does not steer";
        // Set only now, so that the fall and the waiting panel are checked before anything could
        // raise the hero.
        manager().TimeToWave = c.timeToWave;
        manager().isWin = c.isWin;
        manager().isDef = c.isDef;
        Frames(2);
        EXPECT_EQ(!hero().isDie, c.standsUp);
        if (!c.standsUp) continue;
        // Standing up restores full health, otherwise the hero would still be at 0 and fall again.
        EXPECT_EQ(hero().Hp, hero().MaxHp);
        EXPECT_TRUE(Panel(0)->activeSelf()) << "the sticks are back";
        EXPECT_FALSE(Panel(2)->activeSelf());
    }
}

TEST_F(HeroControl, AKnockbackOfTwelveFadesByATenthEachFrameAndCoversAbout132) {
    Start();
    const Vec3 start = position();
    hero().DmgPowerGet = {12, 0, 0};
    Frames(1);
    EXPECT_NEAR(position().x - start.x, 12, 1e-3) << "the first frame moves the full 12";
    EXPECT_NEAR(hero().DmgPowerGet.x, 12 / 1.1f, 1e-4);
    Frames(300);
    // Each frame moves the hero by the current push and then divides the push by 1.1, so the
    // distances form the series 12 x (1 + 1/1.1 + 1/1.21 + ...) = 12 x 11 = 132. After 301 frames
    // what is left of it is far below the tolerance.
    EXPECT_NEAR(position().x - start.x, 132, 0.01);
}

TEST_F(HeroControl, TheBoundsHoldTheHeroOnTheStripWithZAtZero) {
    struct Case {
        Vec3 pushedTo, kept;
    };
    // Between them the cases touch all four limits: x is held to -1040..3000 and y to -350..-100.
    // A coordinate already inside, such as y = -230, is kept as it is, and z goes back to 0 from
    // 5.
    for (Case c : {Case{{-2000, -230, 5}, {-1040, -230, 0}}, Case{{5000, -500, 0}, {3000, -350, 0}},
                   Case{{0, 50, 0}, {0, -100, 0}}}) {
        Start();
        world->Find("Hero1Obj")->transform().SetPosition(c.pushedTo);
        Frames(1);
        EXPECT_EQ(position(), c.kept);
    }
}

TEST_F(HeroControl, TheCameraPullsAHeroAtTheEdgeBackAtFiveHundredUnitsASecond) {
    Start();
    auto* camera = world->Find("Main Camera")->GetComponent<CameraMove>();
    camera->frustumWidth = 1000; // the view spans 169 .. 1169
    world->Find("Hero1Obj")->transform().SetPosition({100, -230, 0});
    Frames(1);
    // One frame of 1/60 s at 500 units a second is about 8.33 units, so the hero is drawn back
    // over several frames and not set inside the view at once.
    EXPECT_NEAR(position().x, 100 + 500.0f / 60, 1e-3);
    // At 1150 the hero is still 19 units inside the right edge of 1169 and is pulled all the same,
    // so the pull begins before the edge is reached.
    world->Find("Hero1Obj")->transform().SetPosition({1150, -230, 0});
    Frames(1);
    EXPECT_NEAR(position().x, 1150 - 500.0f / 60, 1e-3);
}

TEST_F(HeroControl, SpellFifteenGivesOneHundredTwentyHealthAndSpellZeroRegeneratesOnePercentEveryTwoSeconds) {
    Spells({0, 15});
    Start();
    EXPECT_EQ(hero().MaxHp, 120);
    EXPECT_EQ(hero().Hp, 120);
    hero().Hp = 60;
    // One percent of 120 is 1.2, and the steps fall at 1, 3 and 5 s after the start. The waits
    // below stop just before and just after them: 0.9 s still shows 60, 1.1 s shows 61.2, 2.9 s
    // the same, and 3.1 s shows 62.4.
    Seconds(0.9f);
    EXPECT_EQ(hero().Hp, 60) << "the first step is 1 s after start";
    Seconds(0.2f);
    EXPECT_NEAR(hero().Hp, 61.2f, 1e-4);
    Seconds(1.8f);
    EXPECT_NEAR(hero().Hp, 61.2f, 1e-4);
    Seconds(0.2f);
    EXPECT_NEAR(hero().Hp, 62.4f, 1e-4);
    // The step at 5 s would give 119.5 + 1.2 = 120.7, which must be cut to the maximum.
    hero().Hp = 119.5f;
    Seconds(2);
    EXPECT_EQ(hero().Hp, 120) << "capped at the maximum";
}

TEST_F(HeroControl, WithoutSpellsHealthIsAHundredAndNothingRegenerates) {
    Start();
    EXPECT_EQ(hero().MaxHp, 100);
    hero().Hp = 50;
    Seconds(5);
    EXPECT_EQ(hero().Hp, 50);
}

TEST_F(HeroControl, AHitFlashesTheHeroRedForAThirdOfASecond) {
    Start();
    hero().ZombieHit();
    auto* skeleton = world->Find("Hero1Obj")->GetComponent<engine::SkeletonAnimation>();
    // No frame is run before these checks, because the hit sets both the flag and the colour
    // within the call.
    EXPECT_TRUE(hero().isMig);
    EXPECT_EQ(skeleton->color, (engine::Color{1, 0.2f, 0.2f, 1}));
    Seconds(0.35f);
    EXPECT_FALSE(hero().isMig);
    EXPECT_EQ(skeleton->color, engine::Color::White());
}

TEST_F(HeroControl, SetUpBindsPlayerOnesButtonAndMarker) {
    Start();
    // Find does not return inactive objects, so the hidden button has to be reached through the
    // reference the hero keeps.
    EXPECT_EQ(world->Find("BarricadeOkBt1"), nullptr) << "the confirm button is hidden";
    ASSERT_TRUE(hero().BarricadeAcceptObj);
    EXPECT_EQ(hero().BarricadeAcceptObj->name(), "BarricadeOkBt1");
    EXPECT_EQ(hero().BarricadeAcceptObj->GetComponent<BarricadeAcceptScr>()->parent.get(), &hero());
    EXPECT_EQ(hero().HeroBuildButton, "Build1");
    EXPECT_EQ(hero().HorizontalAxis, "Horizontal");
    auto* marker = world->Find("Hero1Obj")
                       ->transform()
                       .GetChild(0)
                       ->GetChild(1)
                       ->gameObject()
                       .GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(marker->sprite, hero().SpritesColors[0]);
}

TEST_F(HeroControl, APartnerSeesAsFarAsItsOwnSightIgnoresTheStickAndHidesItsPanel) {
    struct Case {
        float dx;
        bool seen;
    };
    // A zombie 300 units away would be well within the 680 of a player's hero, so the second case
    // shows that the partner uses its own, shorter sight.
    for (Case c : {Case{90, true}, Case{300, false}}) {
        SCOPED_TRACE(c.dx);
        Start("HeroPartner_Game_level");
        HeroScr& partner = hero("Hero2Obj");
        ASSERT_TRUE(partner.JoyStickObj);
        EXPECT_EQ(partner.JoyStickObj->name(), "Joystick2");
        EXPECT_FALSE(partner.JoyStickObj->activeSelf());
        // Its own walking held, so that only the stick could move it.
        world->Find("Hero2Obj")->GetComponent<BotControlScr>()->SetEnabled(false);
        const Vec3 start = position("Hero2Obj");
        Stick(1, 0, 2);
        Zombie(start.x + c.dx, start.y);
        Frames(1);
        EXPECT_EQ(partner.IsSeeEnemy, c.seen) << "its sight is 100 units";
        EXPECT_EQ(position("Hero2Obj").x, start.x) << "the partner logic moves it, not the stick";
    }
}

TEST_F(HeroControl, StartSpellsChangeTheWeaponSpeedStockAndMagazines) {
    struct Case {
        int spell;
        std::function<void(HeroScr&, GeneralScr&)> check;
    };
    const Case cases[] = {
        {1,
         [&](HeroScr& h, GeneralScr&) {
             EXPECT_EQ(h.Weapon, 2);
             EXPECT_EQ(h.ReloadTime, 0.3f);
             EXPECT_EQ(UniScrs::GetSkin(world->Find("Hero1Obj")), "Uzi");
         }},
        {4, [](HeroScr& h, GeneralScr&) { EXPECT_NEAR(h.WalkSpeed, 6.8f, 1e-5); }},
        {5, [](HeroScr&, GeneralScr& g) { EXPECT_EQ(g.BuyArray2[0], 4); }},
        {6,
         [](HeroScr& h, GeneralScr&) {
             // Entry 3 of the magazines stays at 250 under spell 6; it is spell 7 that raises it
             // to 500. In both cases the loaded rounds are raised with the maximum, so the hero
             // starts with a full magazine.
             EXPECT_EQ(h.WeaponClipMaxAmmo[2], 140);
             EXPECT_EQ(h.WeaponClipAmmo[2], 140);
             EXPECT_EQ(h.WeaponClipMaxAmmo[3], 250);
         }},
        {7,
         [](HeroScr& h, GeneralScr&) {
             EXPECT_EQ(h.WeaponClipMaxAmmo[3], 500);
             EXPECT_EQ(h.WeaponClipAmmo[3], 500);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "spell " << c.spell);
        Spells({c.spell});
        Start();
        c.check(hero(), controller());
    }
}

TEST_F(HeroControl, WithSpellSixteenAFallenHeroLeavesItsMarkWhereItFell) {
    for (bool spell16 : {false, true}) {
        SCOPED_TRACE(spell16);
        Spells(spell16 ? std::initializer_list<int>{16} : std::initializer_list<int>{});
        Start();
        // Health below 0 counts as fallen just like 0. The run without the spell shows that the
        // grave comes from spell 16 and not from the fall itself.
        hero().Hp = -5;
        Frames(1);
        GameObject* grave = world->Find("HeroGrave(Clone)");
        ASSERT_EQ(grave != nullptr, spell16);
        if (grave) {
            EXPECT_EQ(grave->transform().position(), position());
        }
    }
}

TEST_F(HeroControl, OnADesktopBrowserTheDesktopPanelStandsInForTheSticks) {
    // Has to come before Start, where the hero binds its confirm button: here that is DesktopOk
    // instead of BarricadeOkBt1.
    engine::Application::Get().SetPlatform(engine::PlatformKind::Web);
    Start();
    ASSERT_TRUE(hero().BarricadeAcceptObj);
    EXPECT_EQ(hero().BarricadeAcceptObj->name(), "DesktopOk");
    EXPECT_FALSE(hero().BarricadeAcceptObj->activeSelf());
    hero().Hp = 0;
    Frames(1);
    EXPECT_FALSE(Panel(0)->activeSelf());
    EXPECT_FALSE(Panel(1)->activeSelf());
    EXPECT_TRUE(Panel(2)->activeSelf());
    EXPECT_FALSE(Panel(3)->activeSelf());
    manager().TimeToWave = 3;
    Frames(2);
    // Standing up brings back panel 3 alone; the two sticks, which return in the touch case, must
    // stay hidden here.
    EXPECT_FALSE(Panel(0)->activeSelf());
    EXPECT_FALSE(Panel(1)->activeSelf());
    EXPECT_FALSE(Panel(2)->activeSelf());
    EXPECT_TRUE(Panel(3)->activeSelf());
}

} // namespace
} // namespace holdout

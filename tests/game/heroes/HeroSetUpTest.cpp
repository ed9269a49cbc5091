/*
 * Loads the menu scene, whose controller lives on into the next level, and checks what that
 * controller does there: the four heroes it makes, the money it hands out and the advert reward it
 * pays. Settings come first, because spells are read at start-up and the player count when the
 * level loads. After that the tests change public fields by hand and run frames, since the game
 * acts on them in its updates. Each Start builds a new world, so references from an earlier one
 * must not be kept.
 */
#include "engine/anim/SkeletonAnimation.h"
#include "engine/data/SettingsStore.h"
#include "engine/data/TemplateStore.h"
#include "game/waves/HeroLife.h"
#include "tests/game/heroes/HeroWorld.h"
#include "tests/support/TwoDeviceModes.h"

#include <string>

namespace holdout {
namespace {

using engine::GameObject;
using engine::Vec3;

// The menu's controller makes the heroes of every level loaded after it.
class HeroSetUp : public test::HeroWorld {
protected:
    // PlayersCount has to be set between the two scenes: the controller exists only once the menu
    // runs, and the level's heroes are made from the count. The assertion leaves only this helper,
    // so the calling test carries on after a failure.
    void StartInLevel(int players) {
        Start("HeroMenu");
        controller().PlayersCount = players;
        world->LoadScene("HeroSetUp_Game_level");
        Frames(1);
        ASSERT_EQ(world->activeScene().name, "HeroSetUp_Game_level");
    }
};

TEST_F(HeroSetUp, TheNumberOfPlayersDecidesWhichSlotsArePartners) {
    struct Case {
        int players;
        bool partners[3]; // slots 2, 3, 4
    };
    // Slot k is a partner when k is above the player count: with 2 players slot 2 is played and
    // slots 3 and 4 are bots. A count of 5 gives the same result as 4.
    const Case cases[] = {
        {1, {true, true, true}},    {2, {false, true, true}},   {3, {false, false, true}},
        {4, {false, false, false}}, {5, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.players << " players");
        StartInLevel(c.players);
        EXPECT_EQ(world->CountWithTag("Heroes"), 4u);
        EXPECT_FALSE(hero("Hero1Obj").isBot);
        EXPECT_EQ(hero("Hero1Obj").PlayerNumber, 1);
        EXPECT_EQ(controller().HeroObj.get(), world->Find("Hero1Obj"));
        for (int k = 2; k <= 4; ++k) {
            const std::string name = "Hero" + std::to_string(k) + "Obj";
            HeroScr& h = hero(name);
            EXPECT_EQ(h.isBot, c.partners[k - 2]) << name;
            EXPECT_EQ(h.PlayerNumber, k) << name;
            EXPECT_EQ(h.HorizontalAxis, "Horizontal" + std::to_string(k)) << name;
            EXPECT_EQ(world->Find(name)->GetComponent<engine::SkeletonAnimation>()->skeletonData,
                      controller().HeroScins[static_cast<size_t>(k - 2)])
                << name << " wears look " << k - 2;
        }
    }
}

TEST_F(HeroSetUp, HeroOneStartsAroundTheStripsMiddleThePartnersBelowItUntilTheBoundsTakeThem) {
    Start("HeroMenu");
    std::vector<Vec3> made[4];
    // Positions are taken as the scene loads, before a frame can move anyone. The handler is added
    // after the menu has loaded, so 20 runs give exactly 20 entries per hero.
    world->AddSceneLoadedHandler([&](const engine::SceneInfo&) {
        for (int k = 1; k <= 4; ++k)
            made[k - 1].push_back(world->Find("Hero" + std::to_string(k) + "Obj")->transform().position());
    });
    for (int run = 0; run < 20; ++run) {
        world->LoadScene("HeroSetUp_Game_level");
        Frames(1);
    }
    for (int k = 0; k < 4; ++k) {
        ASSERT_EQ(made[k].size(), 20u);
        // Partners start between -497 and -297, so some begin below the strip's lower edge of
        // -350; hero one's range of -330 to -130 lies inside it.
        const float y = k == 0 ? -230 : -397;
        for (Vec3 p : made[k]) {
            EXPECT_GE(p.x, 569);
            EXPECT_LE(p.x, 769);
            EXPECT_GE(p.y, y - 100);
            EXPECT_LE(p.y, y + 100);
            EXPECT_EQ(p.z, 0);
        }
    }
    for (int k = 2; k <= 4; ++k) {
        const Vec3 p = position("Hero" + std::to_string(k) + "Obj");
        EXPECT_GE(p.y, -350) << "the first frame's bounds bring partners onto the strip";
        EXPECT_LE(p.y, -100);
    }
}

TEST_F(HeroSetUp, TheStartMoneySpellGivesSeventyFiveToBothPursesAlsoAfterARestart) {
    Spells({11});
    StartInLevel(1);
    EXPECT_EQ(controller().Money, 75);
    EXPECT_EQ(controller().Money2, 75);
    // Both purses are moved off 75 first, so that 75 after the restart can only be a new payment.
    controller().Money = 3;
    controller().Money2 = 0;
    controller().RestartLevel();
    Frames(1);
    EXPECT_EQ(world->CountWithTag("Heroes"), 4u) << "a restart makes a fresh set of heroes";
    EXPECT_EQ(controller().Money, 75);
    EXPECT_EQ(controller().Money2, 75);
}

TEST_F(HeroSetUp, ARewardedAdvertInALevelRevivesEveryHeroAndUndoesTheFailure) {
    StartInLevel(1);
    for (int k = 1; k <= 4; ++k) hero("Hero" + std::to_string(k) + "Obj").Hp = 0;
    Frames(2);
    ASSERT_TRUE(hero("Hero3Obj").isDie);
    // The failure is staged by hand, flag and window both, so the reward has something to undo.
    manager().isDef = true;
    world->CreateObject("WindowFailedObj(Clone)");
    adverts().IsReward = true;
    Frames(1);
    EXPECT_FALSE(adverts().IsReward);
    for (int k = 1; k <= 4; ++k) {
        HeroScr& h = hero("Hero" + std::to_string(k) + "Obj");
        EXPECT_FALSE(h.isDie);
        EXPECT_EQ(h.Hp, h.MaxHp);
    }
    EXPECT_EQ(world->Find("WindowFailedObj(Clone)"), nullptr);
    EXPECT_FALSE(manager().isDef);
    EXPECT_FALSE(manager().isHeroDied);
    // This comes to 66 frames, six more than the one-second wait.
    Seconds(1.1f);
    EXPECT_TRUE(manager().isHeroDied) << "the survival check runs again a second later";
}

TEST_F(HeroSetUp, ARewardedAdvertOnLevelSelectionPaysFiveDiamondsOnce) {
    Start("HeroMenu");
    world->LoadScene("Levels_level");
    Frames(1);
    adverts().IsReward = true;
    Frames(1);
    EXPECT_EQ(controller().Almazes, 5);
    EXPECT_EQ(engine::SettingsStore::Get().GetInt("Almazes", 0), 5);
    // The extra frames would raise the sum to 10 or more if the reward flag were still up.
    Frames(5);
    EXPECT_EQ(controller().Almazes, 5);
}

// A two-device client shows each hero in its own look (newScin); elsewhere the template's stays.
TEST_F(HeroSetUp, OnATwoDeviceClientAHeroWearsItsOwnLook) {
    for (const test::TwoDeviceMode& m : test::kTwoDeviceModes) {
        SCOPED_TRACE(m.name);
        // The look is set on the shared template before the level makes its hero from it. Only the
        // mode then decides whether the hero uses it.
        engine::TemplateStore::Get().Load("Hero1Obj").GetComponent<HeroScr>()->newScin =
            engine::AssetRegistry::Get().LoadAs<engine::SkeletonData>("Hero3");
        Start("HeroMenu");
        m.Apply(controller());
        controller().PlayersCount = 1;
        world->LoadScene("HeroSetUp_Game_level");
        Frames(2);
        auto* figure = world->Find("Hero1Obj")->GetComponent<engine::SkeletonAnimation>();
        EXPECT_EQ(figure->skeletonData.name, m.client() ? "Hero3" : "Hero");
    }
}

TEST_F(HeroSetUp, OnlyAHeroBehaviourMakesATaggedObjectALivingHero) {
    StartInLevel(1);
    GameObject* stranger = world->CreateObject("Stranger");
    stranger->SetTag("Heroes");
    EXPECT_FALSE(IsLivingHero(*stranger));
    EXPECT_TRUE(IsLivingHero(*world->Find("Hero2Obj")));
    // Zero health counts as death only after a frame has run, hence the step before the check.
    hero("Hero2Obj").Hp = 0;
    Frames(1);
    EXPECT_FALSE(IsLivingHero(*world->Find("Hero2Obj")));
}

} // namespace
} // namespace holdout

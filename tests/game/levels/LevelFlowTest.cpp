// The ways into and out of the first level, driven by clicks on the buttons a player sees: from
// the menu through level selection into the level, and from its victory or failure window back
// to level selection or into a fresh start of the same level.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/heroes/HeroScr.h"
#include "tests/game/levels/PlayedLevelWorld.h"

#include <string>
#include <vector>

namespace holdout {
namespace {

class LevelFlow : public test::PlayedLevelWorld {
protected:
    void Win() {
        ASSERT_TRUE(RunUntilShown("WindowWinObj(Clone)", 120))
            << "no victory; wave " << manager().CurrentWave << ", zombies " << world->CountWithTag("Zombies");
    }
    void Fail() {
        for (engine::GameObject* hero : world->FindGameObjectsWithTag("Heroes")) world->Destroy(hero);
        ASSERT_TRUE(RunUntilShown("WindowFailedObj(Clone)", 3));
    }
    // What a level leaves behind: money earned and defences bought during it.
    void Spend() {
        auto& general = controller();
        general.Money = 420;
        general.Money2 = 310;
        for (auto* array : {&general.BuyArray, &general.BuyArray2, &general.BuyArray3, &general.BuyArray4})
            array->assign(array->size(), 1);
    }
    void ExpectFreshLevel() {
        ASSERT_EQ(world->activeScene().name, "Game_level1");
        EXPECT_FALSE(Shown("WindowWinObj(Clone)"));
        EXPECT_FALSE(Shown("WindowFailedObj(Clone)"));
        EXPECT_FALSE(manager().isWin);
        EXPECT_FALSE(manager().isDef);
        EXPECT_EQ(manager().CurrentWave, 1);
        EXPECT_EQ(manager().KilledZombies, 0);
        auto& general = controller();
        EXPECT_EQ(general.Money, 0);
        EXPECT_EQ(general.Money2, 0);
        for (auto* array : {&general.BuyArray, &general.BuyArray2, &general.BuyArray3, &general.BuyArray4})
            EXPECT_EQ(*array, std::vector<int>(array->size(), 0));
        EXPECT_FALSE(general.isPaused);
        EXPECT_EQ(world->CountWithTag("Heroes"), 4u);
        for (int k = 1; k <= 4; ++k) {
            auto* hero = Object("Hero" + std::to_string(k) + "Obj").GetComponent<HeroScr>();
            ASSERT_NE(hero, nullptr) << k;
            EXPECT_FALSE(hero->isDie) << k;
            EXPECT_EQ(hero->Hp, hero->MaxHp) << k;
        }
    }
    void ExpectLevelSelection(int almazes) {
        ASSERT_EQ(world->activeScene().name, "Levels_level");
        EXPECT_EQ(world->CountWithName("GeneralObj"), 1u);
        EXPECT_EQ(TextOf("LevelsTx"), "Choose a level · one player");
        EXPECT_EQ(TextOf("LevelsTitle1Tx"), "Level 1 · The street at dusk");
        EXPECT_EQ(TextOf("AlmazTx"), std::to_string(almazes));
        EXPECT_TRUE(ButtonOf("PlayBt").interactable);
        EXPECT_FALSE(ButtonOf("LevelsBt").interactable);
    }
};

TEST_F(LevelFlow, AWinLeadsBackToLevelSelectionWithTheDiamondsAndIntoTheLevelAgain) {
    PlayFirstLevel();
    Win();
    int almazes = controller().Almazes;
    EXPECT_GE(almazes, 100);
    Click("LevelsBt");
    ExpectLevelSelection(almazes);
    EXPECT_EQ(engine::SettingsStore::Get().GetInt("Almazes", 0), almazes);

    Click("PlayBt");
    ExpectFreshLevel();
}

TEST_F(LevelFlow, RestartFromEitherWindowStartsTheLevelAfresh) {
    struct Case {
        const char* name;
        bool win;
    };
    PlayFirstLevel();
    for (const Case& c :
         {Case{"after failure", false}, Case{"after victory", true}, Case{"failure again", false}}) {
        SCOPED_TRACE(c.name);
        Spend();
        engine::Ref<engine::GameObject> oldHero = &Object("Hero1Obj");
        if (c.win)
            Win();
        else
            Fail();
        Click("RestartBt");
        ExpectFreshLevel();
        EXPECT_EQ(oldHero, nullptr) << "the heroes are made again";
        Frames(2);
    }
    for (auto& entry : engine::Log::Recent()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

TEST_F(LevelFlow, AFailureLeadsBackToLevelSelectionWithTheBalanceUnchanged) {
    engine::SettingsStore::Get().SetInt("Almazes", 12);
    PlayFirstLevel();
    Fail();
    Click("LevelsBt");
    ExpectLevelSelection(12);
    Click("BackBt");
    EXPECT_EQ(world->activeScene().name, "Main_level");
}

} // namespace
} // namespace holdout

namespace holdout {
namespace {

// The panels at the top show each purse as it is now: player 1's, and the one player 2 and the
// partners share.
TEST_F(LevelFlow, TheMoneyPanelsShowBothPurses) {
    PlayFirstLevel();
    controller().Money = 12;
    controller().Money2 = 7.5f;
    Frames(1);
    auto label = [&](const char* name) {
        engine::GameObject* o = world->Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<engine::Text>()->text : std::string();
    };
    EXPECT_EQ(label("MoneyTx1"), "12");
    EXPECT_EQ(label("MoneyTx2"), "7.5");
}

} // namespace
} // namespace holdout

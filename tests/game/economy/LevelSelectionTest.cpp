/*
 * Tests the level selection screen on a fixture list of four levels: stepping, lock and price
 * display, buying and starting a level. Stored values are set before OpenScreen, which starts a
 * run and loads the scene; controller fields are set after it. Most tests then call Show to redraw
 * the screen for one index and check the widgets, the controller or the settings store.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Image.h"
#include "game/economy/LevelsBtScr.h"
#include "game/shell/GeneralScr.h"
#include "game/toolkit/UniScrs.h"
#include "tests/game/economy/MenusWorld.h"

namespace holdout {
namespace {

const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGreen{0, 1, 0, 1};

// The fixture's level selection lists four levels: 0 free, then 30, 50 and 80 diamonds.
class LevelSelection : public test::MenusWorld {
protected:
    void SetUp() override { UseLevelFixture(); }
    void OpenScreen() {
        StartRun();
        Load("Levels_level");
    }
    // Looked up on every call, because a test may load the scene again and an earlier reference
    // would belong to the old screen.
    LevelsBtScr& screen() { return *Object("LevelsBt").GetComponent<LevelsBtScr>(); }
    bool ChildShown(int child) {
        return Object("LevelsBt").transform().GetChild(child)->gameObject().activeSelf();
    }
    // True only when all three children are active; one hidden child is enough to make it false.
    bool LockShown() { return ChildShown(0) && ChildShown(1) && ChildShown(2); }
    engine::Text& Price() { return *Object("PriceTx").GetComponent<engine::Text>(); }
    // Jumps to an index without the arrows. Set the balance first, since the price colour and the
    // buy button are checked as this refresh leaves them.
    void Show(int index) {
        controller().LevelIndex = index;
        screen().Refresh();
    }
};

TEST_F(LevelSelection, ArrowsStepThroughTheListAndWrapAtBothEnds) {
    OpenScreen();
    struct Case {
        int from;
        bool right;
        int shown;
    };
    // Indices run from 0 to 3, so right from 3 gives 0 and left from 0 gives 3; the other cases
    // step by one without wrapping.
    const Case cases[] = {{3, true, 0}, {0, false, 3}, {1, true, 2}, {2, false, 1}, {0, true, 1}};
    for (const Case& c : cases) {
        controller().LevelIndex = c.from;
        if (c.right)
            screen().RightArrow();
        else
            screen().LeftArrow();
        EXPECT_EQ(controller().LevelIndex, c.shown) << "from " << c.from << (c.right ? " right" : " left");
        EXPECT_EQ(Object("LevelsBt").GetComponent<engine::Image>()->sprite,
                  screen().LevelList[static_cast<size_t>(c.shown)].LevelSprite);
    }
    // Each step clicks, kept playing across a scene change.
    auto& audio = world->RequireSystem<engine::AudioSystem>();
    EXPECT_TRUE(audio.IsPlayingAsSound(controller().Sounds[25]));
}

TEST_F(LevelSelection, TheFirstLevelIsAlwaysOpenAndPlayable) {
    // Every stored entry is 0, so the first level's being open can't come from the stored array.
    engine::SettingsStore::Get().SetString("LevelsArray", "0|0|0|0|0|0|0|0|0|0");
    OpenScreen();
    Show(0);
    EXPECT_FALSE(LockShown());
    EXPECT_FALSE(ChildShown(3));
    EXPECT_TRUE(ButtonOf("PlayBt").interactable);
    EXPECT_FALSE(ButtonOf("LevelsBt").interactable);
    EXPECT_EQ(TextOf("LevelsTitle1Tx"), "Level 1 · The street at dusk");
}

TEST_F(LevelSelection, ALockedLevelShowsItsPriceInTheColourOfWhatTheBalanceAllows) {
    struct Case {
        int almazes;
        engine::Color colour;
        bool buyable;
    };
    // The price is 30: 29 is one short, 30 is exactly enough and 500 is well above, which pins the
    // comparison as inclusive.
    const Case cases[] = {{29, kRed, false}, {30, kGreen, true}, {500, kGreen, true}};
    OpenScreen();
    for (const Case& c : cases) {
        controller().Almazes = c.almazes;
        Show(1);
        EXPECT_TRUE(LockShown()) << c.almazes;
        EXPECT_EQ(Price().text, "30");
        EXPECT_EQ(Price().color, c.colour) << c.almazes;
        EXPECT_EQ(ButtonOf("LevelsBt").interactable, c.buyable) << c.almazes;
        // Being able to pay is not enough: Play stays disabled until the level is bought.
        EXPECT_FALSE(ButtonOf("PlayBt").interactable) << c.almazes;
    }
}

TEST_F(LevelSelection, BuyingWithTooFewDiamondsChangesNothing) {
    OpenScreen();
    controller().Almazes = 49;
    Show(2);
    // Called directly instead of through the button, so the refusal has to come from Buy itself.
    // The balance of 49 is one below the price of 50.
    screen().Buy();
    EXPECT_EQ(controller().Almazes, 49);
    EXPECT_EQ(controller().LevelsArray[2], 0);
    EXPECT_TRUE(LockShown());
    // A refused purchase must not write the balance to the store either.
    EXPECT_FALSE(engine::SettingsStore::Get().HasKey("Almazes"));
}

TEST_F(LevelSelection, TheExactPriceBuysTheLevelAndTheUnlockSurvivesARestart) {
    OpenScreen();
    controller().Almazes = 50;
    Show(2);
    // Goes through the button this time, so its link to the purchase is covered too. The balance
    // goes from 50 to 0.
    Click("LevelsBt");
    EXPECT_EQ(controller().Almazes, 0);
    EXPECT_EQ(controller().LevelsArray[2], 1);
    EXPECT_FALSE(LockShown());
    EXPECT_TRUE(ButtonOf("PlayBt").interactable);
    EXPECT_TRUE(world->RequireSystem<engine::AudioSystem>().IsPlayingAsSound(controller().Sounds[18]));
    // The sparkle rises from the level button.
    engine::GameObject& sparkle = Object("DiamondSparkle(Clone)");
    engine::Vec3 button = Object("LevelsBt").transform().position();
    EXPECT_NEAR(sparkle.transform().position().x, button.x, 0.01f);
    EXPECT_GT(sparkle.transform().position().y, button.y);
    EXPECT_LT(sparkle.transform().position().y, button.y + 30);

    // A new run, so the balance and the unlock checked below have to come from the settings store.
    StartRun();
    EXPECT_EQ(controller().Almazes, 0);
    // Only index 2 was bought; index 0 stays 0 although the first level is playable.
    EXPECT_EQ(UniScrs::StoredIntArrayGet("LevelsArray"), (std::vector<int>{0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    Load("Levels_level");
    Show(2);
    EXPECT_FALSE(LockShown());
    EXPECT_TRUE(ButtonOf("PlayBt").interactable);
}

TEST_F(LevelSelection, PlayLoadsTheSceneOfTheShownLevel) {
    engine::SettingsStore::Get().SetString("LevelsArray", "0|1");
    OpenScreen();
    controller().LevelIndex = 1;
    controller().LoadGameLevelScene();
    Frames(1);
    // The index counts from zero and the scene name from one, so index 1 loads the scene ending in
    // 2.
    EXPECT_EQ(world->activeScene().name, "Menus_Game_level2");
}

TEST_F(LevelSelection, PlayWithoutALevelListStaysOnTheScreenAndSaysWhy) {
    OpenScreen();
    // Past the last index, 3, so there is no scene to load.
    controller().LevelIndex = 7;
    controller().LoadGameLevelScene();
    Frames(1);
    EXPECT_EQ(world->activeScene().name, "Levels_level");
    EXPECT_TRUE(LogMentions("no level 7"));
}

} // namespace
} // namespace holdout

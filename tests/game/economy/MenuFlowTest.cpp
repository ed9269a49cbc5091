#include "engine/core/Application.h"
#include "engine/input/KeyCodes.h"
#include "engine/ui/Image.h"
#include "game/economy/RateUsScr.h"
#include "game/shell/GeneralScr.h"
#include "tests/game/economy/MenusWorld.h"

#include <vector>

namespace holdout {
namespace {

namespace key = engine::key;
const engine::Color kTabOn{1, 0.92156863f, 0.015686275f, 1};
const engine::Color kTabOff{1, 1, 1, 1};

// The packaged menu and level-selection scenes, used the way a player does.
class MenuFlow : public test::MenusWorld {
protected:
    engine::Color TabColour(int players) {
        return Object("Players" + std::to_string(players) + "Bt").GetComponent<engine::Image>()->color;
    }
    void ExpectChosenPlayers(int players) {
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(TabColour(n), n == players ? kTabOn : kTabOff) << "tab " << n;
            engine::GameObject* page = world->Find("Players" + std::to_string(n) + "Page");
            EXPECT_EQ(page != nullptr, n == players) << "page " << n;
        }
    }
};

TEST_F(MenuFlow, ClicksLeadFromTheMenuToLevelSelectionAndBack) {
    engine::SettingsStore::Get().SetInt("Almazes", 12);
    StartRun();
    ExpectChosenPlayers(1);
    Click("Players3Bt");
    EXPECT_EQ(controller().PlayersCount, 3);
    ExpectChosenPlayers(3);

    Click("PlayBt");
    ASSERT_EQ(world->activeScene().name, "Levels_level");
    EXPECT_EQ(TextOf("LevelsTx"), "Choose a level · three players");
    EXPECT_EQ(TextOf("LevelsTitle1Tx"), "Level 1 · The street at dusk");
    EXPECT_EQ(TextOf("AlmazTx"), "12");
    EXPECT_FALSE(Object("LevelsBt").GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(ButtonOf("PlayBt").interactable);
    EXPECT_EQ(world->Find("VideoAdsBt"), nullptr) << "a run without a screen has no adverts, so no video is ready";

    Click("BackBt");
    ASSERT_EQ(world->activeScene().name, "Main_level");
    EXPECT_EQ(world->CountWithName("GeneralObj"), 1u);
    EXPECT_EQ(world->CountWithName("GBtObj"), 1u);
    ExpectChosenPlayers(3);
    // The labels read the surviving controller's language, not the copy that removed itself.
    EXPECT_EQ(TextOf("PlayTx"), "PLAY");
}

// In a web page the level list always offers the rewarded video, and the menu has no exit button
// and no rate-us window on the third run. (The button sat inactive in the scene, where looking it up
// by name never finds it, so it never showed.)
TEST_F(MenuFlow, APageHasTheRewardedVideoButNoExitAndNoRateUsWindow) {
    struct InAPage {
        InAPage() { engine::Application::Get().SetPlatform(engine::PlatformKind::Web); }
        ~InAPage() { engine::Application::Get().SetPlatform(engine::PlatformKind::Headless); }
    } page;
    engine::SettingsStore::Get().SetInt("CountRuns", 3);
    StartRun();
    EXPECT_EQ(world->Find("RateUsWindow"), nullptr);
    EXPECT_EQ(world->Find("ExitBt"), nullptr);
    Click("PlayBt");
    ASSERT_EQ(world->activeScene().name, "Levels_level");
    EXPECT_NE(world->Find("VideoAdsBt"), nullptr);
}

TEST_F(MenuFlow, TheKeyboardReachesEveryMenuButton) {
    StartRun();
    Tap(key::A + ('S' - 'A')); // down: from Play to the first player tab
    Tap(key::Right);           // player 2's keys work too
    Tap(key::A + ('E' - 'A'));
    EXPECT_EQ(controller().PlayersCount, 2);
    engine::GameObject& focus = Object("MenuFocus");
    EXPECT_TRUE(focus.activeInHierarchy());
    EXPECT_EQ(&focus.transform().parent()->gameObject(), &Object("Players2Bt"));

    Tap(key::A + ('W' - 'A'));
    Tap(key::A + ('W' - 'A'));
    Tap(key::Enter);
    ASSERT_EQ(world->activeScene().name, "Levels_level");
    EXPECT_EQ(TextOf("LevelsTx"), "Choose a level · two players");
    // From Play: Spells, Back, then past the hidden advert button round to the left arrow and past
    // the level button (an open level has nothing to buy) to the right arrow.
    for (int step = 0; step < 4; ++step) Tap(key::A + ('S' - 'A'));
    EXPECT_EQ(&Object("MenuFocus").transform().parent()->gameObject(), &Object("RightArrowBt"));
    Tap(key::Escape);
    EXPECT_EQ(world->activeScene().name, "Main_level");
}

TEST_F(MenuFlow, TheRateUsWindowOpensOnTheThirdRunAndOnlyFiveStarsOpenTheStorePage) {
    struct Case {
        int storedRuns;
        const char* star; // clicked before OK, or null: the window must stay closed
        bool pageOpened;
    };
    const Case cases[] = {{2, nullptr, false}, {4, nullptr, false}, {3, "Star3", false}, {3, "Star5", true}};
    std::vector<std::string> opened;
    engine::Application::Get().SetUrlHandler([&](const std::string& url) { opened.push_back(url); });
    for (const Case& c : cases) {
        opened.clear();
        engine::SettingsStore::Get().SetInt("CountRuns", c.storedRuns);
        StartRun();
        engine::GameObject* window = world->Find("RateUsWindow");
        ASSERT_EQ(window != nullptr, c.star != nullptr) << "run " << c.storedRuns;
        if (!c.star) continue;
        std::string url = window->GetComponent<RateUsScr>()->UrlToOpen;
        // While the window is open its own keys count (the highlighted fifth star), and the menu
        // behind it does not start a game.
        Tap(key::A + ('E' - 'A'));
        EXPECT_EQ(world->activeScene().name, "Main_level");
        EXPECT_EQ(window->GetComponent<RateUsScr>()->Number, 5);
        Click(c.star);
        Click("RateOkBt");
        EXPECT_EQ(world->Find("RateUsWindow"), nullptr);
        EXPECT_EQ(opened, c.pageOpened ? std::vector<std::string>{url} : std::vector<std::string>{})
            << c.star;
    }
    engine::Application::Get().SetUrlHandler(nullptr);
}

TEST_F(MenuFlow, TheStarsFillUpToTheOneClicked) {
    engine::SettingsStore::Get().SetInt("CountRuns", 3);
    StartRun();
    Click("Star4");
    auto& rate = *Object("RateUsWindow").GetComponent<RateUsScr>();
    EXPECT_EQ(rate.Number, 4);
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(Object("Star" + std::to_string(k)).GetComponent<engine::Image>()->sprite,
                  rate.StarImgs[k <= 4 ? 1 : 0])
            << "star " << k;
}

} // namespace
} // namespace holdout

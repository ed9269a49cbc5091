/*
 * Checks small on-screen behaviours by stepping a live world frame by frame and reading back
 * scales, positions, sorting orders, label text and active flags. Each test calls StartRun before
 * it looks up or creates objects, because "Canvas" and "ExitBt" are found in the scene that is
 * then running. Components built by hand get their public fields set before the first Frames call,
 * so that they start with those values. Input goes in through the backend's cursor and mouse
 * button or through the input system's control map, and takes effect in the frame that follows.
 */
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Application.h"
#include "engine/data/TemplateStore.h"
#include "engine/input/KeyCodes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/economy/ButtonToggle.h"
#include "game/economy/KeyHintScr.h"
#include "game/economy/MoneyFlyScr.h"
#include "game/economy/SetOrder.h"
#include "game/economy/ShowFps.h"
#include "game/shell/AlmazesScr.h"
#include "tests/game/economy/MenusWorld.h"

namespace holdout {
namespace {

class Widgets : public test::MenusWorld {
protected:
    // Leaves the button held on return, so a test can look at the pressed state; pair it with
    // ReleaseAway. The named object must exist and have a RectTransform, as neither is checked
    // here. Layout runs first so that the centre is taken from an up-to-date rectangle.
    void PressOn(const std::string& name) {
        auto* rect = Object(name).GetComponent<engine::RectTransform>();
        world->RequireSystem<engine::UiSystem>().Layout(*world);
        engine::Vec3 centre = rect->transform().localToWorld().Apply({rect->rect().center(), 0});
        // Cursor y is counted from the opposite edge to world y, hence the flip: in a window 600
        // high, a centre at y 150 needs the cursor at 450.
        backend->SetCursor({centre.x, backend->WindowSize().y - centre.y});
        backend->SetMouseButton(0, true);
        Frames(1);
    }
    // Let go away from every button, so nothing is clicked.
    void ReleaseAway() {
        backend->SetCursor({2, 2});
        backend->SetMouseButton(0, false);
        Frames(1);
    }
};

TEST_F(Widgets, AButtonShrinksWhilePressedOnlyWhenItCanBePressed) {
    StartRun();
    engine::Transform& exit = Object("ExitBt").transform();
    for (bool interactable : {true, false}) {
        ButtonOf("ExitBt").interactable = interactable;
        PressOn("ExitBt");
        EXPECT_FLOAT_EQ(exit.localScale().x, interactable ? 0.9f : 1.f) << interactable;
        EXPECT_FLOAT_EQ(exit.localScale().y, interactable ? 0.9f : 1.f) << interactable;
        // Letting go over the button would count as a click on exit, which the quit check after
        // the loop would catch.
        ReleaseAway();
        EXPECT_FLOAT_EQ(exit.localScale().x, 1.f) << interactable;
    }
    EXPECT_FALSE(engine::Application::Get().quitRequested());
}

TEST_F(Widgets, TheUnlockSparkleRisesAFixedStepEachFrameAndGoesAfterItsLifetime) {
    StartRun();
    engine::GameObject* sparkle = world->Instantiate(engine::TemplateStore::Get().Load("DiamondSparkle"),
                                                     &Object("Canvas").transform());
    sparkle->transform().SetPosition({100, 200, 0});
    auto& fly = *sparkle->GetComponent<MoneyFlyScr>();
    Frames(10);
    // It starts moving on its first frame.
    EXPECT_NEAR(sparkle->transform().position().y, 200 + 10 * fly.Speed, 0.01f);
    // Turns the lifetime into frames at 60 a second. The cast drops any fraction of a frame, which
    // the ten frames already run more than make up for.
    Frames(static_cast<int>(fly.LifeTime * 60));
    EXPECT_EQ(world->CountWithName("DiamondSparkle(Clone)"), 0u);
}

TEST_F(Widgets, TheExitButtonIsHiddenOnlyInAWebBuild) {
    for (auto platform : {engine::PlatformKind::Headless, engine::PlatformKind::Web}) {
        engine::Application::Get().SetPlatform(platform);
        // The run starts after the platform is set, so the scene comes up under the platform being
        // tested.
        StartRun();
        Frames(1);
        EXPECT_EQ(world->Find("ExitBt") != nullptr, platform != engine::PlatformKind::Web);
    }
}

TEST_F(Widgets, LowerObjectsDrawInFrontOnSpritesTheirChildrenAndSkeletons) {
    StartRun();
    struct Case {
        float y;
        int order;
    };
    // The order is AddY minus y, with y cut toward zero first: -250.7 gives 1000 + 250 = 1250, and
    // 250.7 gives 1000 - 250 = 750. Cutting the finished sum instead would give 749 in the second
    // case.
    for (const Case c : {Case{-250.7f, 1250}, Case{250.7f, 750}}) {
        engine::GameObject* crate = world->CreateObject("Crate");
        crate->transform().SetPosition({0, c.y, 0});
        auto* sprite = crate->AddComponent<engine::SpriteRenderer>();
        engine::GameObject* icon = world->CreateObject("Icon", &crate->transform());
        auto* iconSprite = icon->AddComponent<engine::SpriteRenderer>();
        auto* order = crate->AddComponent<SetOrder>();
        order->AddY = 1000;
        order->IsHasChilds = true;

        engine::GameObject* zombie = world->CreateObject("Zombie");
        zombie->transform().SetPosition({0, c.y, 0});
        auto* figure = zombie->AddComponent<engine::SkeletonAnimation>();
        auto* walk = zombie->AddComponent<SetOrder>();
        walk->AddY = 1000;
        walk->isSkeletonAnim = true;
        walk->isChangeAlways = true;
        Frames(1);
        EXPECT_EQ(sprite->sortingOrder, c.order) << c.y;
        EXPECT_EQ(iconSprite->sortingOrder, c.order + 1) << c.y;
        EXPECT_EQ(figure->sortingOrder, c.order) << c.y;
        // Only the one that sorts always follows a move.
        crate->transform().SetPosition({0, c.y - 100, 0});
        // Both objects drop by 100, so a fresh sort would add 100: y -350.7 gives 1350, y 150.7
        // gives 850. The crate leaves isChangeAlways unset and keeps its first order.
        zombie->transform().SetPosition({0, c.y - 100, 0});
        Frames(1);
        EXPECT_EQ(sprite->sortingOrder, c.order) << c.y;
        EXPECT_EQ(figure->sortingOrder, c.order + 100) << c.y;
    }
}

TEST_F(Widgets, KeyHintsNameTheKeysAsTheyAreBoundNow) {
    StartRun();
    // Returns the label's Text, which stays valid while the object lives, so the same labels can
    // be read again after the keys change.
    auto hint = [&](int player, const char* action, const char* number) {
        engine::GameObject* label = world->CreateObject("Hint", &Object("Canvas").transform());
        label->AddComponent<engine::Text>();
        auto* keys = label->AddComponent<KeyHintScr>();
        keys->Player = player;
        keys->Action = action;
        keys->number_val = number;
        return label->GetComponent<engine::Text>();
    };
    engine::Text* one = hint(1, "", "214");
    engine::Text* right = hint(1, "right", "");
    engine::Text* two = hint(2, "", "214");
    engine::Text* fourDown = hint(4, "down", "");
    Frames(1);
    EXPECT_EQ(one->text, "W A S D move   E build");
    EXPECT_EQ(right->text, "D");
    EXPECT_EQ(two->text, "↑ ← ↓ → move   Enter build");
    EXPECT_EQ(fourDown->text, "5");
    auto& input = world->RequireSystem<engine::InputSystem>();
    // This is a copy; the change counts only once SetControls hands it back. Players are indexed
    // from zero, so players[0] is the one the hints call Player 1.
    engine::ControlMap map = input.controls();
    map.players[0].right = {engine::key::Letter('G')};
    input.SetControls(map);
    Frames(1);
    EXPECT_EQ(one->text, "W A S G move   E build");
    EXPECT_EQ(right->text, "G");
}

TEST_F(Widgets, TheFrameRateOfASteadyFiftyReadsFifty) {
    StartRun();
    engine::GameObject* label = world->CreateObject("Fps", &Object("Canvas").transform());
    auto* text = label->AddComponent<engine::Text>();
    auto* fps = label->AddComponent<ShowFps>();
    // Two hundred frames of 0.02 s make four seconds at 1 / 0.02 = 50 frames a second. The label
    // must read as a whole number, while the field may be off by 0.01.
    Frames(200, 1.0f / 50);
    EXPECT_EQ(text->text, "50");
    EXPECT_NEAR(fps->fps, 50, 0.01f);
}

TEST_F(Widgets, TheDiamondsPanelShowsFor300FramesAfterTheLastDiamond) {
    StartRun();
    engine::GameObject* panel = world->CreateObject("Almazes", &Object("Canvas").transform());
    // Both children start inactive, so the first check shows that frames alone do not reveal them.
    engine::GameObject* icon = world->CreateObject("Icon", &panel->transform(), false);
    engine::GameObject* count = world->CreateObject("AlmazesTx", &panel->transform(), false);
    auto* almazes = panel->AddComponent<AlmazesScr>();
    Frames(5);
    EXPECT_FALSE(icon->activeSelf());
    almazes->ShowAlmazes();
    Frames(100);
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_TRUE(count->activeSelf());
    // The second call must restart the count. If the first still ruled, the panel would go 200
    // frames from here, well before the 299 checked next.
    almazes->ShowAlmazes();
    Frames(299);
    EXPECT_TRUE(icon->activeSelf());
    Frames(1);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_FALSE(count->activeSelf());
}

TEST_F(Widgets, ClickingTheThirdOfThreeTabsShowsOnlyItsPageAndMarksOnlyIt) {
    StartRun();
    engine::GameObject* holder = world->CreateObject("Holder", &Object("Canvas").transform());
    engine::GameObject* pages = world->CreateObject("Pages", &holder->transform());
    engine::GameObject* strip = world->CreateObject("Strip", &holder->transform());
    std::vector<engine::GameObject*> page, tab;
    for (int k = 0; k < 3; ++k) {
        page.push_back(world->CreateObject("Page" + std::to_string(k), &pages->transform()));
        tab.push_back(world->CreateObject("Tab" + std::to_string(k), &strip->transform()));
        tab.back()->AddComponent<engine::Image>();
        // Only the first tab starts on, so clicking the third must also switch another one off.
        tab.back()->AddComponent<ButtonToggle>()->ToggleOn = k == 0;
    }
    Frames(1);
    // Calls the handler directly, without the cursor. No frame runs before the checks, so the
    // colours and pages must change within the call itself.
    tab[2]->GetComponent<ButtonToggle>()->ToggleClick();
    // Colours are compared exactly, so the yellow is written out as the floats for 235/255 and
    // 4/255.
    const engine::Color yellow{1, 0.92156863f, 0.015686275f, 1}, white{1, 1, 1, 1};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(tab[k]->GetComponent<engine::Image>()->color, k == 2 ? yellow : white) << k;
        EXPECT_EQ(page[k]->activeSelf(), k == 2) << k;
    }
}

} // namespace
} // namespace holdout

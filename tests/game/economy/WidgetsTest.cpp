#include "engine/core/Application.h"
#include "engine/data/TemplateStore.h"
#include "game/economy/MoneyFlyScr.h"
#include "tests/game/economy/MenusWorld.h"

namespace holdout {
namespace {

class Widgets : public test::MenusWorld {
protected:
    void PressOn(const std::string& name) {
        auto* rect = Object(name).GetComponent<engine::RectTransform>();
        world->RequireSystem<engine::UiSystem>().Layout(*world);
        engine::Vec3 centre = rect->transform().localToWorld().Apply({rect->rect().center(), 0});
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
    Frames(static_cast<int>(fly.LifeTime * 60));
    EXPECT_EQ(world->CountWithName("DiamondSparkle(Clone)"), 0u);
}

TEST_F(Widgets, TheExitButtonIsHiddenOnlyInAWebBuild) {
    for (auto platform : {engine::PlatformKind::Headless, engine::PlatformKind::Web}) {
        engine::Application::Get().SetPlatform(platform);
        StartRun();
        Frames(1);
        EXPECT_EQ(world->Find("ExitBt") != nullptr, platform != engine::PlatformKind::Web);
    }
}

} // namespace
} // namespace holdout

#include "game/heroes/ZavodScr.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/data/DataPaths.h"
#include "engine/data/SceneFiles.h"
#include "engine/data/SettingsStore.h"
#include "engine/render/ParticleSystem.h"
#include "game/shell/GeneralScr.h"
#include "tests/support/ScratchDir.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace holdout {
namespace {

constexpr float kStep = 0.05f;

struct FactoryCase {
    const char* name;
    float pauseAt, resumeAt; // seconds after the factory was built; equal: never paused
    // (seconds, diamonds yielded by then)
    std::vector<std::pair<float, int>> checks;
};

class DiamondFactory : public ::testing::TestWithParam<FactoryCase> {
protected:
    void SetUp() override {
        engine::SettingsStore::Get().SetFile(scratch / "settings.json");
        engine::Application::Get().SetPlatform(engine::PlatformKind::Headless);
        // The controller's language table.
        engine::DataPaths::Get().AddOverlay(HOLDOUT_SOURCE_DIR "/tests/fixtures/shell");
        auto* general = world.CreateObject("GeneralObj");
        controller = general->AddComponent<GeneralScr>();
        diamond = world.CreateObject("Diamond", nullptr, false);
        world.Frame(kStep);
        controller->Almazes = 5;
        auto* factory = world.CreateObject("Zavod");
        factory->transform().SetPosition({300, -200, 0});
        factory->AddComponent<ZavodScr>()->AlmazObj = diamond;
    }

    void TearDown() override { engine::DataPaths::Get().ClearOverlays(); }

    // The shown diamonds are copies of an inactive stand-in, so inactive themselves.
    size_t Shown() const {
        size_t n = 0;
        for (auto* o : world.AllObjects()) n += o->name() == "Diamond(Clone)" ? 1 : 0;
        return n;
    }

    test::ScratchDir scratch{"zavod"};
    engine::World world;
    GeneralScr* controller = nullptr;
    engine::GameObject* diamond = nullptr;
};

// One diamond a minute of the level's clock, saved at once, with a rising diamond over the
// factory; the pause holds the clock, so a minute that would end while paused ends that much later.
TEST_P(DiamondFactory, YieldsOnTheMinuteOfTheLevelsClockWhichThePauseHolds) {
    const FactoryCase& c = GetParam();
    float t = 0;
    for (auto [at, yielded] : c.checks) {
        while (t < at) {
            if (c.pauseAt != c.resumeAt) controller->isPaused = t >= c.pauseAt && t < c.resumeAt;
            world.Frame(kStep);
            t += kStep;
        }
        EXPECT_EQ(controller->Almazes, 5 + yielded) << "at " << at << " s";
        EXPECT_EQ(engine::SettingsStore(scratch / "settings.json").GetInt("Almazes", -1),
                  yielded == 0 ? -1 : 5 + yielded)
            << "stored at " << at << " s";
        EXPECT_EQ(Shown(), static_cast<size_t>(yielded));
    }
    for (auto* o : world.AllObjects())
        if (o->name() == "Diamond(Clone)") {
            EXPECT_FLOAT_EQ(o->transform().position().x, 300.0f);
            EXPECT_FLOAT_EQ(o->transform().position().y, -100.0f);
        }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DiamondFactory,
    ::testing::Values(FactoryCase{"ThreeAndAHalfMinutes", 0, 0, {{59.5f, 0}, {60.5f, 1}, {210, 3}}},
                      FactoryCase{
                          "PausedFrom59To61", 59, 61, {{61.5f, 0}, {62.5f, 1}, {121.5f, 1}, {122.5f, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The packaged rising diamond: a copy appears 100 units over the factory when the minute ends and
// goes once its one particle has faded.
TEST(DiamondFactoryScene, ShowsThePackagedRisingDiamondOverTheFactory) {
    test::ScratchDir scratch{"zavod-scene"};
    engine::SettingsStore::Get().SetFile(scratch / "settings.json");
    engine::DataPaths::Get().AddOverlay(HOLDOUT_SOURCE_DIR "/tests/fixtures/shell");
    engine::DataPaths::Get().AddOverlay(HOLDOUT_SOURCE_DIR "/tests/fixtures");
    engine::SceneFiles files;
    engine::World world;
    world.SetSceneBuilder(&files);
    ASSERT_FALSE(world.LoadSceneNow("DiamondFactoryLevel"));
    for (float t = 0; t < 60.2f; t += kStep) world.Frame(kStep);
    engine::GameObject* shown = world.Find("AlmazRise(Clone)");
    ASSERT_NE(shown, nullptr);
    EXPECT_FLOAT_EQ(shown->transform().position().y, -50.0f);
    auto* effect = shown->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->sprite.name, "Diamond");
    GeneralScr* controller = GlobalController(world);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Almazes, 1);
    for (float t = 0; t < 2; t += kStep) world.Frame(kStep);
    EXPECT_EQ(world.Find("AlmazRise(Clone)"), nullptr);
    engine::DataPaths::Get().ClearOverlays();
}

} // namespace
} // namespace holdout

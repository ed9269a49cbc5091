#pragma once

#include "engine/core/Application.h"
#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataPaths.h"
#include "engine/data/SceneFiles.h"
#include "engine/data/SettingsStore.h"
#include "engine/data/TemplateStore.h"
#include "game/shell/GeneralScr.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <memory>

namespace test {

// A world over the shell's fixture scenes (tests/fixtures/shell: "Main_level" with the controller,
// "Levels_level", "Shell_Game_level", the pause window, a small language table and short tones),
// with a settings store of its own in a scratch directory.
class ShellWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SettingsStore::Get().SetFile(scratch / "settings.json");
        engine::DataPaths::Get().ClearOverlays();
        engine::DataPaths::Get().AddOverlay(HOLDOUT_SOURCE_DIR "/tests/fixtures/shell");
        engine::TemplateStore::Get().Clear();
        engine::Application::Get().SetPlatform(engine::PlatformKind::Headless);
        engine::Application::Get().SetLanguageOverride("en");
        engine::Application::Get().ClearQuitRequest();
        engine::Log::ClearRecent();
    }
    void TearDown() override {
        world.reset();
        engine::DataPaths::Get().ClearOverlays();
        engine::TemplateStore::Get().Clear();
        engine::Application::Get().SetLanguageOverride(std::nullopt);
        engine::Application::Get().SetPlatform(engine::PlatformKind::Headless);
        engine::Application::Get().ClearQuitRequest();
    }

    // A fresh run of the program: a new world started on "Main_level", one frame in.
    void StartRun() {
        world.reset();
        world = std::make_unique<engine::World>();
        world->SetSceneBuilder(&scenes);
        world->SetSceneList(engine::SceneFiles::ReadSceneList());
        auto error = world->LoadSceneNow("Main_level");
        ASSERT_FALSE(error) << *error;
        Frames(1);
    }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) world->Frame(dt);
    }
    void Load(const std::string& scene) {
        world->LoadScene(scene);
        Frames(1);
        ASSERT_EQ(world->activeScene().name, scene);
    }
    holdout::GeneralScr& controller() {
        engine::GameObject* general = world->Find("GeneralObj");
        EXPECT_NE(general, nullptr);
        return *general->GetComponent<holdout::GeneralScr>();
    }
    bool LogMentions(const std::string& text) const {
        for (auto& entry : engine::Log::Recent())
            if (entry.text.find(text) != std::string::npos) return true;
        return false;
    }

    ScratchDir scratch{"shell"};
    engine::SceneFiles scenes;
    std::unique_ptr<engine::World> world;
};

} // namespace test

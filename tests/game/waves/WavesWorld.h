#pragma once

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataPaths.h"
#include "engine/data/SceneFiles.h"
#include "engine/data/SettingsStore.h"
#include "engine/data/TemplateStore.h"
#include "game/shell/GeneralScr.h"
#include "game/waves/GameManagerScr.h"
#include "game/waves/SpawnPointScr.h"
#include "tests/support/ScratchDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace test {

// A world over the wave fixtures (tests/fixtures: "Waves_Game_level" with the controller, the wave
// manager on a three-wave table, one spawn point it uses and one it does not), the shell's level
// selection and language table, and a scratch directory searched last for files a test writes.
class WavesWorld : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(scratch / "scenes");
        std::filesystem::create_directories(scratch / "Resources");
        engine::SettingsStore::Get().SetFile(scratch / "settings.json");
        engine::DataPaths::Get().ClearOverlays();
        engine::DataPaths::Get().AddOverlay(HOLDOUT_SOURCE_DIR "/tests/fixtures");
        engine::DataPaths::Get().AddOverlay(HOLDOUT_SOURCE_DIR "/tests/fixtures/shell");
        engine::DataPaths::Get().AddOverlay(scratch);
        engine::TemplateStore::Get().Clear();
        engine::Application::Get().SetPlatform(engine::PlatformKind::Headless);
        engine::Application::Get().SetLanguageOverride("en");
        engine::Application::Get().ClearFatalLevelError();
        engine::Log::ClearRecent();
    }
    void TearDown() override {
        world.reset();
        engine::DataPaths::Get().ClearOverlays();
        engine::TemplateStore::Get().Clear();
        engine::Application::Get().SetLanguageOverride(std::nullopt);
        engine::Application::Get().ClearFatalLevelError();
    }

    void Start(const std::string& scene = "Waves_Game_level") {
        world = std::make_unique<engine::World>();
        world->SetSceneBuilder(&scenes);
        auto error = world->LoadSceneNow(scene);
        ASSERT_FALSE(error) << *error;
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(1.0f / 60);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(scratch / relative) << text;
    }
    // A level that is the fixture level with other wave-manager fields.
    void WriteLevel(const std::string& name, const std::string& managerFields) {
        Write(
            "scenes/" + name + ".json",
            R"({ "extends": "Waves_Game_level", "objects": [ { "name": "GameManager", "components": [ { "type": "GameManagerScr", )" +
                managerFields + " } ] } ] }");
    }

    holdout::GameManagerScr& manager() {
        return *world->Find("GameManager")->GetComponent<holdout::GameManagerScr>();
    }
    holdout::GeneralScr& controller() {
        return *world->Find("GeneralObj")->GetComponent<holdout::GeneralScr>();
    }
    holdout::SpawnPointScr& point(const std::string& name) {
        return *world->Find(name)->GetComponent<holdout::SpawnPointScr>();
    }
    void KillAll(const std::string& tag) {
        for (engine::GameObject* o : world->FindGameObjectsWithTag(tag)) world->Destroy(o);
    }

    ScratchDir scratchDir{"waves"};
    const std::filesystem::path& scratch = scratchDir.path();
    engine::SceneFiles scenes;
    std::unique_ptr<engine::World> world;
};

} // namespace test

#pragma once

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataPaths.h"
#include "engine/data/SceneFiles.h"
#include "engine/data/SettingsStore.h"
#include "engine/data/TemplateStore.h"
#include "game/shell/GeneralScr.h"
#include "tests/support/ScratchDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>

namespace test {

// A game world over fixture data, with a settings store of its own in a scratch directory and the
// program-wide state (data overlays, templates, the application's requests) reset around each test.
class GameWorld : public ::testing::Test {
protected:
    explicit GameWorld(const std::string& purpose) : scratchDir(purpose) {}

    // Data lookups go through `dirs` in order, then the scratch directory, then the packaged data.
    void UseData(std::initializer_list<const char*> dirs) {
        engine::SettingsStore::Get().SetFile(scratch / "settings.json");
        engine::DataPaths::Get().ClearOverlays();
        for (const char* dir : dirs) engine::DataPaths::Get().AddOverlay(dir);
        engine::DataPaths::Get().AddOverlay(scratch);
        engine::TemplateStore::Get().Clear();
        ResetApplication();
        engine::Application::Get().SetLanguageOverride("en");
        engine::Log::ClearRecent();
    }
    void TearDown() override {
        world.reset();
        engine::DataPaths::Get().ClearOverlays();
        engine::TemplateStore::Get().Clear();
        ResetApplication();
    }

    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) world->Frame(dt);
    }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((scratch / relative).parent_path());
        std::ofstream(scratch / relative) << text;
    }
    holdout::GeneralScr& controller() {
        holdout::GeneralScr* controller = holdout::GlobalController(*world);
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    // The advertising behaviour beside the controller; a bare one, whose adverts never show, when
    // the scene's controller has none.
    holdout::AdvertsBase& adverts() {
        holdout::GeneralScr& general = controller();
        if (holdout::AdvertsBase* ads = general.Adverts()) return *ads;
        return *general.gameObject().AddComponent<holdout::AdvertsBase>();
    }
    bool LogMentions(const std::string& text) const {
        for (auto& entry : engine::Log::Recent())
            if (entry.text.find(text) != std::string::npos) return true;
        return false;
    }

    ScratchDir scratchDir;
    const std::filesystem::path& scratch = scratchDir.path();
    engine::SceneFiles scenes;
    std::unique_ptr<engine::World> world;

private:
    static void ResetApplication() {
        auto& app = engine::Application::Get();
        app.SetLanguageOverride(std::nullopt);
        app.SetPlatform(engine::PlatformKind::Headless);
        app.ClearQuitRequest();
        app.ClearFatalLevelError();
        app.SetIos(false);
        app.SetGameServicesSignedIn(false);
    }
};

} // namespace test

#pragma once

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/ads/AdvertSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/GameWorld.h"

#include <memory>
#include <string>

namespace test {

// A run of the program over the menus' data on a scripted 1280x720 window: the packaged scenes,
// or with `UseLevelFixture` the fixture level-selection screen (tests/fixtures/economy) of four
// levels in front of them. Clicks and keys go through the real interface and input modules.
class MenusWorld : public GameWorld {
protected:
    MenusWorld() : GameWorld("economy") {}
    // The menu's controller names the hero templates, and those name layers.
    void SetUp() override {
        UseData({});
        engine::PhysicsSettings::Get().LoadFromData();
    }
    void UseLevelFixture() {
        UseData({HOLDOUT_SOURCE_DIR "/tests/fixtures/economy"});
        engine::PhysicsSettings::Get().LoadFromData();
    }

    // A fresh start of the program: a new world on "Main_level" with the store read again from
    // its file, as a restarted program finds it. What the test or the last run wrote is saved first.
    void StartRun() {
        world.reset();
        engine::SettingsStore::Get().Save();
        engine::SettingsStore::Get().SetFile(scratch / "settings.json");
        world = std::make_unique<engine::World>();
        world->SetSceneBuilder(&scenes);
        world->SetSceneList(engine::SceneFiles::ReadSceneList());
        backend = std::make_shared<engine::ScriptedInputBackend>();
        world->RequireSystem<engine::InputSystem>().SetBackend(backend);
        if (advertNetwork) world->RequireSystem<engine::AdvertSystem>().SetProvider(advertNetwork);
        auto error = world->LoadSceneNow("Main_level");
        ASSERT_FALSE(error) << *error;
        Frames(1);
    }
    void Load(const std::string& scene) {
        world->LoadScene(scene);
        Frames(2);
        ASSERT_EQ(world->activeScene().name, scene);
    }

    engine::GameObject& Object(const std::string& name) {
        engine::GameObject* found = world->Find(name);
        EXPECT_NE(found, nullptr) << name;
        if (!found) throw std::runtime_error("no object " + name);
        return *found;
    }
    engine::Button& ButtonOf(const std::string& name) { return *Object(name).GetComponent<engine::Button>(); }
    std::string TextOf(const std::string& name) { return Object(name).GetComponent<engine::Text>()->text; }

    // A press and release of the mouse over the middle of the named element, a frame each, then
    // a frame for what the click set off (a scene load happens at the start of the next frame).
    void Click(const std::string& name) {
        auto* rect = Object(name).GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << name;
        world->RequireSystem<engine::UiSystem>().Layout(*world);
        engine::UiRect r = rect->rect();
        engine::Vec3 centre = rect->transform().localToWorld().Apply({r.center(), 0});
        backend->SetCursor({centre.x, backend->WindowSize().y - centre.y});
        backend->SetMouseButton(0, true);
        Frames(1);
        backend->SetMouseButton(0, false);
        Frames(2);
    }
    // A key held for one frame, then let go.
    void Tap(int key) {
        backend->SetKey(key, true);
        Frames(1);
        backend->SetKey(key, false);
        Frames(2);
    }
    std::shared_ptr<engine::ScriptedInputBackend> backend;
    // The advert network the next run starts with; none (no adverts, as headless runs have) unless
    // a test sets one.
    std::shared_ptr<engine::AdvertProvider> advertNetwork;
};

} // namespace test

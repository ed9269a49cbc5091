#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/DataPaths.h"
#include "engine/data/SceneFiles.h"
#include "engine/data/SettingsStore.h"
#include "engine/data/TemplateStore.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/enemies/MovingAvoidObject.h"
#include "game/shell/GeneralScr.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <memory>

namespace test {

// The "MoverField" scene (tests/fixtures/enemies): the controller, the scheduler and "Hero1Obj"
// at (500, -200), with "Walker" (a zombie body on the Zombies layer, blocked by Zombies and
// Blockers, whose ZombieScr is switched off so that the walker is tested alone), "Blocker" (40 x 40) and
// "Wall" (20 x 200) templates to place. Random draws give their lower bound, so a walker re-plans on its
// first frame.
class MoverField : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SettingsStore::Get().SetFile(scratch / "settings.json");
        engine::DataPaths::Get().ClearOverlays();
        // The shell fixtures lend the controller its language table.
        engine::DataPaths::Get().AddOverlay(HOLDOUT_SOURCE_DIR "/tests/fixtures/shell");
        engine::DataPaths::Get().AddOverlay(HOLDOUT_SOURCE_DIR "/tests/fixtures/enemies");
        engine::TemplateStore::Get().Clear();
        engine::PhysicsSettings::Get().LoadFromData();
        world = std::make_unique<engine::World>();
        world->SetSceneBuilder(&scenes);
        world->random().SetBitSource([] { return 0u; });
        auto error = world->LoadSceneNow("MoverField");
        ASSERT_FALSE(error) << *error;
    }
    void TearDown() override {
        world.reset();
        engine::DataPaths::Get().ClearOverlays();
        engine::TemplateStore::Get().Clear();
    }

    engine::GameObject& Place(const std::string& name, engine::Vec3 position, float rotation = 0) {
        engine::GameObject& original = engine::TemplateStore::Get().Load(name);
        return *world->Instantiate(original, position, rotation);
    }
    holdout::MovingAvoidObject& PlaceWalker(engine::Vec3 position) {
        return *Place("Walker", position).GetComponent<holdout::MovingAvoidObject>();
    }
    engine::Transform& hero() { return world->Find("Hero1Obj")->transform(); }
    holdout::GeneralScr& controller() { return *holdout::GlobalController(*world); }
    // One fixed step per frame.
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) world->Frame(dt);
    }

    ScratchDir scratch{"enemies"};
    engine::SceneFiles scenes;
    std::unique_ptr<engine::World> world;
};

} // namespace test

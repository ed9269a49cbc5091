#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/DataPaths.h"
#include "engine/data/SceneFiles.h"
#include "engine/data/TemplateStore.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace test {

// The "BarField" scene (tests/fixtures/heroes): a camera, the animation optimiser, a canvas with
// "HeroBar" (200 wide) and "BarsRoot", and "Hero1Obj" linked to "HeroBar", hidden at full or no
// health, the bar 120 above the hero. Templates: "HpBar", "BarredHero" (inactive, creating its
// bar from "HpBar"), "ZombieRemains" and "QuickRemains" (gone once the death has played).
class BarField : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DataPaths::Get().ClearOverlays();
        engine::DataPaths::Get().AddOverlay(HOLDOUT_SOURCE_DIR "/tests/fixtures/heroes");
        engine::TemplateStore::Get().Clear();
        world = std::make_unique<engine::World>();
        world->SetSceneBuilder(&scenes);
        auto error = world->LoadSceneNow("BarField");
        ASSERT_FALSE(error) << *error;
    }
    void TearDown() override {
        world.reset();
        engine::DataPaths::Get().ClearOverlays();
        engine::TemplateStore::Get().Clear();
    }

    engine::GameObject& Place(const std::string& name, engine::Vec3 position = {}) {
        return *world->Instantiate(engine::TemplateStore::Get().Load(name), position, 0);
    }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) world->Frame(dt);
    }

    engine::SceneFiles scenes;
    std::unique_ptr<engine::World> world;
};

} // namespace test

#pragma once

#include "engine/core/World.h"
#include "engine/data/TemplateStore.h"
#include "tests/support/GameWorld.h"

#include <memory>
#include <string>

namespace test {

// A level scene of tests/fixtures/heroes ("CameraGame_level", "BotGame_level") and templates of that
// folder placed on it.
class HeroesLevel : public GameWorld {
protected:
    HeroesLevel() : GameWorld("heroes") {}
    // The shell's fixtures bring the language table the controller reads.
    void SetUp() override {
        UseData({HOLDOUT_SOURCE_DIR "/tests/fixtures/heroes", HOLDOUT_SOURCE_DIR "/tests/fixtures/shell"});
    }

    // Built, before its first frame (so before any set-up has run).
    void Load(const std::string& scene) {
        world = std::make_unique<engine::World>();
        world->SetSceneBuilder(&scenes);
        auto error = world->LoadSceneNow(scene);
        ASSERT_FALSE(error) << *error;
    }
    void Start(const std::string& scene) {
        Load(scene);
        Frames(1);
    }
    engine::GameObject& Place(const std::string& name, engine::Vec3 position) {
        return *world->Instantiate(engine::TemplateStore::Get().Load(name), position, 0);
    }
    template <class T> T& Get(const std::string& object) { return *world->Find(object)->GetComponent<T>(); }
    engine::Vec3 At(const std::string& object) { return world->Find(object)->transform().position(); }
};

} // namespace test

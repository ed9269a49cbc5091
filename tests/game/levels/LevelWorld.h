#pragma once

#include "engine/physics/PhysicsSettings.h"
#include "tests/support/GameWorld.h"

#include <memory>
#include <string>

namespace test {

// The packaged data, reached as the game reaches a level: the menu brings the global controller,
// then the level loads.
class LevelWorld : public GameWorld {
protected:
    LevelWorld() : GameWorld("levels") {}
    void SetUp() override {
        UseData({});
        engine::PhysicsSettings::Get().LoadFromData();
    }

    void EnterLevel(const std::string& level) {
        world = std::make_unique<engine::World>();
        world->SetSceneBuilder(&scenes);
        auto error = world->LoadSceneNow("Main_level");
        ASSERT_FALSE(error) << *error;
        world->Frame(0);
        error = world->LoadSceneNow(level);
        ASSERT_FALSE(error) << *error;
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    engine::GameObject& Object(const std::string& name) {
        engine::GameObject* o = world->Find(name);
        if (!o) throw std::runtime_error("no object named " + name);
        return *o;
    }
    // Child `i` of `o`, or a clear failure naming where the layout broke.
    static engine::GameObject& Child(engine::GameObject& o, int i) {
        if (i >= o.transform().childCount())
            throw std::runtime_error(o.name() + " has no child " + std::to_string(i));
        return o.transform().GetChild(i)->gameObject();
    }
};

} // namespace test

#pragma once

#include "engine/physics/PhysicsSettings.h"
#include "game/twodevice/HeroBScr.h"
#include "game/twodevice/ZombieBScr.h"
#include "tests/support/GameWorld.h"

#include <memory>
#include <string>

namespace test {

// The replica sample scene ("Replicas_level") without the stand-in for the other device: the
// tests write the replicas' targets themselves. It holds the hero replica "Hero1BObj" and one
// zombie replica of each kind: "Walker" (1), "Big" (2), "Runner" (3), each standing on its target.
class ReplicaWorld : public GameWorld {
protected:
    ReplicaWorld() : GameWorld("replicas") {}
    void SetUp() override {
        UseData({});
        engine::PhysicsSettings::Get().LoadFromData();
        Write("scenes/ReplicasStill.json", R"({
          "extends": "Replicas_level",
          "objects": [
            {"name": "ReplicaDriver", "remove": true},
            {"name": "Walker", "template": "ZombieWalkerB", "position": [800, -250, 0],
             "components": [{"type": "ZombieBScr", "target": [800, -250, 0], "ScinIndex": 2}]},
            {"name": "Big", "template": "ZombieBigB", "position": [1000, -250, 0],
             "components": [{"type": "ZombieBScr", "target": [1000, -250, 0]}]},
            {"name": "Runner", "template": "ZombieRunnerB", "position": [1200, -250, 0],
             "components": [{"type": "ZombieBScr", "target": [1200, -250, 0]}]}
          ]})");
        Load();
        Frames(1);
    }
    // The scene built, its objects not started yet.
    void Load() {
        world = std::make_unique<engine::World>();
        world->SetSceneBuilder(&scenes);
        auto error = world->LoadSceneNow("ReplicasStill");
        ASSERT_FALSE(error) << *error;
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    holdout::ZombieBScr& zombie(const std::string& name = "Walker") {
        return *world->Find(name)->GetComponent<holdout::ZombieBScr>();
    }
    holdout::HeroBScr& hero() { return *world->Find("Hero1BObj")->GetComponent<holdout::HeroBScr>(); }
    engine::Vec3 at(const std::string& name) { return world->Find(name)->transform().position(); }
};

} // namespace test

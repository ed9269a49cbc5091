#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace holdout {

// The sample scene's only actor until the game's own levels exist: every Interval seconds it
// puts a copy of Template somewhere in Area and says so.
class DemoSpawner final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Template;
    float Interval = 1;
    engine::Vec2 Area{400, 100};
    int MaxAlive = 8;

    void Start() override;
    void Spawn();

private:
    int spawned_ = 0;
};

// Walks a copy across the field and retires it after Lifetime seconds.
class DemoWalker final : public engine::Behaviour {
public:
    float Speed = 60;
    float Lifetime = 4;

    void Start() override;
    void Update() override;
    void Retire();
};

} // namespace holdout

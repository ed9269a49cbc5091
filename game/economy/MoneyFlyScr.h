#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace holdout {

// A floating number or sparkle that rises Speed units a frame and is gone after LifeTime seconds.
class MoneyFlyScr : public engine::Behaviour {
public:
    float Speed = 3;
    float LifeTime = 1;
    engine::Ref<engine::Transform> _transform;

    void Start() override;
    void Update() override;
    void Destroy();
};

} // namespace holdout

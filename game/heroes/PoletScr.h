#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

#include <cstdint>

namespace holdout {

// A drop of blood thrown off a hit zombie: pushed once up and sideways, it falls under gravity
// and, once below the zombie's feet, leaves its stain on the floor painter and disappears.
class PoletScr : public engine::Behaviour {
public:
    float FloorY = 0;
    engine::Ref<engine::Transform> _transform;
    engine::Asset<engine::Sprite> _sprite;
    engine::Ref<engine::Transform> BloodFloor;
    int32_t Side = 1;

    void Start() override;
    void Update() override;
};

} // namespace holdout

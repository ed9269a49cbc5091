#pragma once

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "game/presentation/OverridableBehaviour.h"

#include <vector>

namespace holdout {

// What a bullet throws blood with when it strikes: a zombie (ZombieScr) or, on a two-device
// client, the replica that shows one (ZombieBScr).
class BleedingZombie : public OverridableBehaviour {
public:
    // The splash in front of the zombie.
    engine::Ref<engine::GameObject> Blood;
    // The drop that falls to its feet and stains the floor.
    engine::Ref<engine::GameObject> BloodObj;
    std::vector<engine::Asset<engine::Sprite>> BloodSprs;
    engine::Ref<engine::Transform> BloodFloor;
    std::vector<engine::Asset<engine::Sprite>> BloodOnFloor;
};

} // namespace holdout

#pragma once

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/presentation/OverridableBehaviour.h"

#include <vector>

namespace holdout {

// Every projectile: heroes' bullets and grenades and the turrets' bullets. It flies straight
// along its rotation and hurts the first zombie it touches.
class BulletScr : public ScheduledBehaviour<BulletScr> {
public:
    float Dmg = 1;
    float Speed = 10;
    float VisibleOnTime = 0;
    std::vector<engine::Asset<engine::Sprite>> BulletsSprites;
    bool IsHeal = false;
    bool IsOwn = false;
    // The hero that fired it, or none for a turret's bullet.
    engine::Ref<engine::GameObject> Shooter;

    void CalculateMoveVector();
};

} // namespace holdout

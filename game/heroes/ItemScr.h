#pragma once

#include "engine/core/Component.h"

namespace holdout {

// The health of a placed item (barricade, turret, factory): zombies wear it down, its image shows
// the damage, and at zero it breaks apart.
class ItemScr : public engine::Behaviour {
public:
    float MaxHp = 100;
    float Hp = 100;
    bool isMig = false;

    void ZombieHit();
};

} // namespace holdout

#pragma once

#include "engine/core/Component.h"

namespace holdout {

// What the controller and the wave manager read and write of a hero: its player slot, its health
// and whether it is down. The hero behaviour is built on the shell, so they know it through this
// base.
class HeroBase : public engine::Behaviour {
public:
    float MaxHp = 100;
    float Hp = 100;
    bool isDie = false;
    int PlayerNumber = 1;
};

} // namespace holdout

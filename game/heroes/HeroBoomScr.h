#pragma once

#include "game/heroes/BoomBase.h"

namespace holdout {

// An explosion of the heroes' side (the grenade's): hurts every zombie within its reach.
class HeroBoomScr : public BoomBase {
public:
    HeroBoomScr() : BoomBase(100) {}

    void BoomDamage();
};

} // namespace holdout

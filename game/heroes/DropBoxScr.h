#pragma once

#include "engine/core/Component.h"

namespace holdout {

// A supply box dropped by the wave manager: it falls to a random height, lands, blinks and goes,
// unless a hero collects it first.
class DropBoxScr : public engine::Behaviour {
public:
    int Type = 1;
    float Chance = 1;
    bool IsFly = true;
    float MinY = -253;
    float MaxY = -550;
    bool IsBusy = false;

    void Destroy();
    void BusyReset();
};

} // namespace holdout

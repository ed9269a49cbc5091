#pragma once

#include "engine/core/Component.h"

namespace holdout {

// What the controller reads and writes of a level's wave manager: the countdown to the next wave,
// the kills, and the failure flags a rewarded advert clears. The wave manager is built on the
// shell, so the controller knows it through this base.
class WaveManagerBase : public engine::Behaviour {
public:
    int TimeToWave = 1;
    int KilledZombies = 0;
    bool isDef = false;
    // True when at least one hero is alive.
    bool isHeroDied = false;
};

} // namespace holdout

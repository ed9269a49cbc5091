#pragma once

#include "engine/core/Component.h"

namespace holdout {

// What the controller reads of a level's wave manager: the countdown to the next wave and the
// kills. The wave manager is built on the shell, so the controller knows it through this base.
class WaveManagerBase : public engine::Behaviour {
public:
    int TimeToWave = 1;
    int KilledZombies = 0;
};

} // namespace holdout

#pragma once

#include "engine/core/Component.h"

namespace holdout {

// What zombies, the wave manager and healing bullets read of a hero replica (HeroBScr), the figure
// a two-device client shows for a hero of the other device: its health and whether it is down.
// The replica is built on the heroes and zombies, so they know it through this base.
class HeroReplicaBase : public engine::Behaviour {
public:
    int MaxHp = 0;
    int Hp = 0;
    bool isDie = false;
    // The replica of the hero this device's player steers: the camera follows it.
    bool steeredHere = false;
};

} // namespace holdout

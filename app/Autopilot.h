#pragma once

#include "engine/core/World.h"

namespace holdout {

// Steers hero 1 by the partner's choices through player 1's stick, as a player following them
// would: where to walk, when to back off, lining up with a zombie so the straight shots hit.
// Call it before every frame of a level.
class Autopilot {
public:
    void Steer(engine::World& world) const;
};

} // namespace holdout

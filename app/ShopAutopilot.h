#pragma once

#include "engine/core/World.h"

namespace holdout {

// Spends player 1's money in a level as a sensible player would, by pressing the buttons a player
// presses: the next weapon as soon as it can be paid for, a pack of ammunition while the reserve
// runs low, and in each pause between waves one turret (or, short of that, a barricade while
// half the money stays) built where hero 1 stands, then whatever the construction stock holds.
// Player 2's purse stays with the partners. Call it before every frame of a level; it decides
// from the level alone, so a run is the same for a given seed.
class ShopAutopilot {
public:
    void Shop(engine::World& world);

private:
    // The countdown between waves that the latest build belongs to, so that a pause gets one.
    int builtInPause_ = -1;
    int pauses_ = 0;
    bool wasBetweenWaves_ = false;
};

} // namespace holdout

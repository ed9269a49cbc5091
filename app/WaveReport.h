#pragma once

#include "engine/core/World.h"

#include <string>

namespace holdout {

// What the headless demo prints of a level: a line as each wave is cleared (or lost) with the
// zombies still alive, the kills, both purses and every hero's health, then the result and the
// diamonds it paid. Observe it after every frame.
class WaveReport {
public:
    void Observe(const engine::World& world);
    // The level has been won or lost and its line printed.
    bool decided() const { return decided_; }
    // A closing line when the run ended before the level was decided.
    void Finish(const engine::World& world);

private:
    void PrintWaveLine(const engine::World& world, int wave, int waves, const std::string& what) const;

    int wave_ = 0;
    int balanceAtStart_ = 0;
    bool decided_ = false;
};

} // namespace holdout

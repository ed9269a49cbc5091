#pragma once

#include "engine/core/World.h"

#include <string>

namespace holdout {

// How a level run ended, as the simulator's results give it.
struct LevelOutcome {
    std::string result = "undecided"; // "victory", "defeat" or "undecided"
    double time = 0;                  // simulated seconds when it was decided (or the run ended)
    int wave = 0;                     // the wave reached
    int waves = 0;                    // the level's number of waves
    int kills = 0;
    int diamonds = 0; // earned in the run
};

// What the headless demo prints of a level: a line as each wave is cleared (or lost) with the
// zombies still alive, the kills, both purses and every hero's health, then the result and the
// diamonds it paid. Observe it after every frame. Silent, it only keeps the outcome.
class WaveReport {
public:
    explicit WaveReport(bool print = true) : print_(print) {}

    void Observe(const engine::World& world);
    // The level has been won or lost and its line printed.
    bool decided() const { return decided_; }
    // A closing line when the run ended before the level was decided.
    void Finish(const engine::World& world);
    const LevelOutcome& outcome() const { return outcome_; }

private:
    void PrintWaveLine(const engine::World& world, int wave, int waves, const std::string& what) const;
    void Record(const engine::World& world, const std::string& result);

    bool print_;
    int wave_ = 0;
    int balanceAtStart_ = 0;
    bool decided_ = false;
    int kills_ = 0;
    LevelOutcome outcome_;
};

} // namespace holdout

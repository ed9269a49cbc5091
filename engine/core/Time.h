#pragma once

#include <cstdint>

namespace engine {

struct Time {
    static constexpr float kFixedDeltaTime = 0.02f;

    float deltaTime = 0; // seconds since the previous frame (the fixed step inside FixedUpdate)
    double time = 0;     // seconds since start, at the beginning of this frame
    // Seconds the level's clock has run: like `time`, less the frames it was held
    // (World::HoldLevelClock). What the level's objects schedule and measure by.
    double levelTime = 0;
    uint64_t frameCount = 0; // frames begun so far
    int targetFrameRate = 60;
    bool inFixedStep = false;
};

} // namespace engine

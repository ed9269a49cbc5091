#pragma once

#include <cstdint>

namespace engine {

struct Time {
    static constexpr float kFixedDeltaTime = 0.02f;

    float deltaTime = 0;     // seconds since the previous frame (the fixed step inside FixedUpdate)
    double time = 0;         // seconds since start, at the beginning of this frame
    uint64_t frameCount = 0; // frames begun so far
    int targetFrameRate = 60;
    bool inFixedStep = false;
};

} // namespace engine

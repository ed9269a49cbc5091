#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The one random source of the game. Float draws include both ends, integer draws exclude the
// upper end. A test may replace the bit source to land a draw exactly on a bound.
class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed);
    // Uniform in [a, b], both ends reachable.
    float Range(float a, float b);
    // Uniform in [a, b); a when b <= a.
    int Range(int a, int b);
    // Uniform in [0, 1], both ends reachable.
    float Value() { return Range(0.0f, 1.0f); }

    uint32_t NextBits();
    // Replaces the bit generator until called again with an empty function.
    void SetBitSource(std::function<uint32_t()> source) { override_ = std::move(source); }

private:
    uint64_t state_[2] = {};
    std::function<uint32_t()> override_;
};

} // namespace engine

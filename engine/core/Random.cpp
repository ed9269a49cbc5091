/*
 * Produces the game's random draws: each Range call takes one 32-bit value from NextBits and
 * scales it to the bounds, so equal seeds and equal calls give equal results.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

void Random::Seed(uint64_t seed) {
    // The mixing is one-to-one and its two inputs differ, so the words cannot both be zero, a
    // state xorshift would never leave.
    state_[0] = SplitMix(seed);
    state_[1] = SplitMix(seed);
}

uint32_t Random::NextBits() {
    if (override_) return override_();
    // xorshift128+
    uint64_t s1 = state_[0];
    const uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return static_cast<uint32_t>((state_[1] + s0) >> 32);
}

float Random::Range(float a, float b) {
    // Dividing by the largest 32-bit value, not 2^32, makes exactly 1 reachable.
    double unit = static_cast<double>(NextBits()) / 4294967295.0;
    float v = static_cast<float>(a + (static_cast<double>(b) - a) * unit);
    // Rounding must not step outside the bounds.
    float lo = a < b ? a : b, hi = a < b ? b : a;
    return v < lo ? lo : (v > hi ? hi : v);
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Widened first, as b - a can overflow an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // The top half of the product is below span: for [2, 5) and bits 0x80000000, 3 * 2^31 >> 32 is
    // 1, giving 3.
    return static_cast<int>(a + static_cast<int64_t>((NextBits() * span) >> 32));
}

} // namespace engine

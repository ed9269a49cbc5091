/*
 * Draws numbers from the current world's random source and does small arithmetic for callers:
 * weighted picks, percent rolls, indices, rounding, and mapping a value to a picture. The draws go
 * through Source(), so they share one generator's sequence and their order affects the results.
 */
#include "engine/core/World.h"
#include "game/toolkit/UniScrs.h"

#include <cmath>

namespace holdout {

namespace {
engine::Random& Source() {
    return engine::World::Current().random();
}
} // namespace

// Lays the weights end to end and returns the slot the draw falls in: weights 1, 3, 6 and a draw
// of 3.5 reach low 1, high 4, so index 1. A zero weight makes an empty slot.
int UniScrs::RandomWeightedChoose(std::span<const float> weights) {
    float total = 0;
    for (float w : weights) total += w;
    float r = Source().Range(0.0f, total);
    float low = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        float high = low + weights[i];
        if (low <= r && r < high) return static_cast<int>(i);
        low = high;
    }
    // Also what a draw of exactly the total gives: the balance tables rely on it.
    return 0;
}

bool UniScrs::RandomChance(float percent) {
    return Source().Range(0.0f, 100.0f) <= percent;
}

int UniScrs::RandomIndex(size_t count) {
    return Source().Range(0, static_cast<int>(count));
}

std::string UniScrs::RandomString(const std::vector<std::string>& strs) {
    if (strs.empty()) return "";
    return strs[static_cast<size_t>(RandomIndex(strs.size()))];
}

int UniScrs::RandomStringIndex(const std::vector<std::string>& strs) {
    return strs.empty() ? 0 : RandomIndex(strs.size());
}

engine::Vec3 UniScrs::RandomVector3(float MaxValue) {
    float x = Source().Range(-MaxValue, MaxValue);
    float y = Source().Range(-MaxValue, MaxValue);
    return {x, y, 0};
}

// Fuller values give lower indices: with count 4, 50 of 100 gives k = 2 and picture 1, while 100
// gives k = 4 and i = -1, clamped to 0.
int UniScrs::SpriteIndexByValue(int count, float value, float maxvalue) {
    float k = std::floor(value / maxvalue / (1.0f / static_cast<float>(count)));
    float i = static_cast<float>(count - 1) - k;
    // A zero maximum with a zero value shows the emptiest picture.
    if (std::isnan(i)) return count - 1;
    return static_cast<int>(engine::Clamp(i, 0.0f, static_cast<float>(count - 1)));
}

float UniScrs::FloatTo2DP(float number) {
    return std::nearbyint(number * 100.0f) / 100.0f;
}

// The remainder takes the sign of x, so -90 stays -90 until 360 is added, giving 270.
int UniScrs::modN(int x) {
    int r = x % 360;
    return r < 0 ? r + 360 : r;
}

} // namespace holdout

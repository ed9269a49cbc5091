#pragma once

namespace engine {

// An axis-aligned rectangle: x, y is its lower-left corner unless the user says otherwise.
struct RectF {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr bool operator==(const RectF&) const = default;
};

} // namespace engine

#pragma once

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle in an element's own units (canvas pixels before its transform's scale).
struct UiRect {
    Vec2 min, max;

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool operator==(const UiRect&) const = default;
};

} // namespace engine

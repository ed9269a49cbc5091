#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <vector>

namespace engine {

// How a shape's inside or outline is coloured: one colour, or a linear gradient whose stops are
// spread evenly from `from` to `to` (sprite units).
struct Paint {
    Color color = Color::White();
    std::vector<Color> stops; // two or more for a gradient
    Vec2 from, to;

    bool isGradient() const { return stops.size() >= 2; }
    Color At(Vec2 p) const;
};

// One filled and/or outlined figure of a vector sprite. Contours are closed polygons in sprite
// units (y up); curves are already flattened.
struct VectorShape {
    std::vector<std::vector<Vec2>> contours;
    std::optional<Paint> fill;
    std::optional<Paint> outline;
    float outlineWidth = 0;

    // Contour builders. `pixelsPerUnit` decides how finely curves are cut.
    static std::vector<Vec2> Rectangle(Vec2 min, Vec2 max, float cornerRadius, float pixelsPerUnit);
    static std::vector<Vec2> Ellipse(Vec2 center, Vec2 radii, float pixelsPerUnit);
    // Turns every point about `center` by degrees (counter-clockwise).
    static void Rotate(std::vector<Vec2>& contour, Vec2 center, float degrees);
    // The contour moved outwards by `distance` (inwards when negative), counter-clockwise.
    static std::vector<Vec2> Offset(const std::vector<Vec2>& contour, float distance);
    static float SignedArea(const std::vector<Vec2>& contour);
};

} // namespace engine

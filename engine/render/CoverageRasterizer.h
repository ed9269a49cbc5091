#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

// Exact-area anti-aliasing for polygons: each edge adds the signed area it covers in every pixel
// cell it crosses, and a running sum along each row turns those into coverage. Overlapping
// contours of the same direction add up (clamped to 1); a contour running the other way cuts a hole.
class CoverageRasterizer {
public:
    void Reset(int width, int height);
    // A closed polygon in pixel coordinates (x right, y along rows); clipped to the grid.
    void AddContour(const std::vector<Vec2>& points);
    // Coverage 0..1 per pixel, row by row.
    const std::vector<float>& Resolve();
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void AddLine(Vec2 p0, Vec2 p1);

    int width_ = 0, height_ = 0;
    std::vector<float> accumulation_;
    std::vector<float> coverage_;
};

} // namespace engine

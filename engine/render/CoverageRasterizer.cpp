/*
 * Turns closed polygons into a grid of coverage values. Reset sizes and zeroes the grid and has to
 * come first, AddContour then adds edges in any order, and Resolve sums the rows. Resolve leaves
 * the accumulated edges alone, so more contours can follow and be resolved again, but it refills
 * the same buffer that earlier calls returned by reference.
 */
#include "engine/render/CoverageRasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CoverageRasterizer::Reset(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // One spare cell a row: an edge at the right border writes just past it.
    accumulation_.assign(static_cast<size_t>(width_ + 2) * height_, 0.0f);
}

void CoverageRasterizer::AddContour(const std::vector<Vec2>& pts) {
    // Fewer than three points enclose no area; otherwise the last point is joined back to the
    // first.
    if (pts.size() < 3) return;
    for (size_t i = 0; i < pts.size(); ++i) AddLine(pts[i], pts[(i + 1) % pts.size()]);
}

void CoverageRasterizer::AddLine(Vec2 p0, Vec2 p1) {
    // A level edge covers no height, and would divide by zero in the slope below.
    if (p0.y == p1.y) return;
    float dir = 1;
    // Edges are walked with y rising; dir remembers the real direction so that opposite contours
    // cancel.
    if (p0.y > p1.y) std::swap(p0, p1), dir = -1;
    // An edge clamped to the right border adds into cells width and width + 1, which Resolve never
    // reads.
    const int stride = width_ + 2;
    const float maxX = static_cast<float>(width_);
    // Left of the grid the coverage piles up in column 0; right of it, it never matters.
    p0.x = Clamp(p0.x, 0, maxX);
    p1.x = Clamp(p1.x, 0, maxX);
    float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
    float x = p0.x;
    // An edge that starts above the grid is moved along its slope to y = 0.
    if (p0.y < 0) x = Clamp(x - p0.y * dxdy, 0, maxX);
    int yStart = std::max(0, static_cast<int>(std::floor(p0.y)));
    int yEnd = std::min(height_, static_cast<int>(std::ceil(p1.y)));
    for (int y = yStart; y < yEnd; ++y) {
        float* row = accumulation_.data() + static_cast<size_t>(y) * stride;
        // The height of the edge inside this row, 1 when it crosses the whole row.
        float dy = std::min(static_cast<float>(y + 1), p1.y) - std::max(static_cast<float>(y), p0.y);
        // Summed row by row, x can drift past either end by a rounding error, which would write
        // outside the row.
        float xNext = Clamp(x + dxdy * dy, 0, maxX);
        float d = dy * dir;
        float x0 = std::min(x, xNext), x1 = std::max(x, xNext);
        float x0Floor = std::floor(x0);
        int x0i = static_cast<int>(x0Floor);
        int x1i = static_cast<int>(std::ceil(x1));
        if (x1i <= x0i + 1) {
            // Within one column the split follows the mean x: an upright edge at 2.25 adds 0.75 to
            // cell 2 and 0.25 to cell 3, which sum to 0.75 and then 1.
            float xmf = 0.5f * (x + xNext) - x0Floor;
            row[x0i] += d - d * xmf;
            row[x0i + 1] += d * xmf;
        } else {
            // Across several columns the first and last cells get triangle areas and the rest goes
            // between, so the row always gains d in total. From x 0 to 2 with d = 1, the cells get
            // 0.25, 0.5 and 0.25.
            float s = 1.0f / (x1 - x0);
            float x0f = x0 - x0Floor;
            float a0 = 0.5f * s * (1 - x0f) * (1 - x0f);
            float x1f = x1 - std::ceil(x1) + 1;
            float am = 0.5f * s * x1f * x1f;
            row[x0i] += d * a0;
            if (x1i == x0i + 2) {
                row[x0i + 1] += d * (1 - a0 - am);
            } else {
                float a1 = s * (1.5f - x0f);
                row[x0i + 1] += d * (a1 - a0);
                for (int xi = x0i + 2; xi < x1i - 1; ++xi) row[xi] += d * s;
                float a2 = a1 + static_cast<float>(x1i - x0i - 3) * s;
                row[x1i - 1] += d * (1 - a2 - am);
            }
            row[x1i] += d * am;
        }
        x = xNext;
    }
}

const std::vector<float>& CoverageRasterizer::Resolve() {
    coverage_.resize(static_cast<size_t>(width_) * height_);
    const int stride = width_ + 2;
    for (int y = 0; y < height_; ++y) {
        float acc = 0;
        const float* row = accumulation_.data() + static_cast<size_t>(y) * stride;
        float* out = coverage_.data() + static_cast<size_t>(y) * width_;
        for (int x = 0; x < width_; ++x) {
            acc += row[x];
            // The absolute value makes either winding count as filled.
            out[x] = std::min(1.0f, std::fabs(acc));
        }
    }
    return coverage_;
}

} // namespace engine

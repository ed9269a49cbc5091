#pragma once

#include <array>

namespace engine {

// Eases the step between two keys: a cubic from (0, 0) to (1, 1) with control points (x1, y1) and
// (x2, y2). Sampled once at load, so evaluating it is a table lookup.
class BezierCurve {
public:
    BezierCurve(float x1, float y1, float x2, float y2);
    // The eased fraction for a linear fraction t in [0, 1].
    float Ease(float t) const;

private:
    static constexpr int kSamples = 16;
    std::array<float, kSamples + 1> xs_{};
    std::array<float, kSamples + 1> ys_{};
};

} // namespace engine

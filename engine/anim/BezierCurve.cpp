#include "engine/anim/BezierCurve.h"

#include <algorithm>

namespace engine {

namespace {
float Cubic(float p1, float p2, float s) {
    float u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}
} // namespace

BezierCurve::BezierCurve(float x1, float y1, float x2, float y2) {
    // Control x values are kept inside [0, 1] at load, so x grows with s and the table is sorted.
    for (int i = 0; i <= kSamples; ++i) {
        float s = static_cast<float>(i) / kSamples;
        xs_[i] = Cubic(x1, x2, s);
        ys_[i] = Cubic(y1, y2, s);
    }
}

float BezierCurve::Ease(float t) const {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    auto it = std::upper_bound(xs_.begin(), xs_.end(), t);
    size_t i = static_cast<size_t>(it - xs_.begin());
    if (i == 0) return ys_[0];
    if (i > static_cast<size_t>(kSamples)) return ys_[kSamples];
    float span = xs_[i] - xs_[i - 1];
    float f = span > 1e-9f ? (t - xs_[i - 1]) / span : 0;
    return ys_[i - 1] + (ys_[i] - ys_[i - 1]) * f;
}

} // namespace engine

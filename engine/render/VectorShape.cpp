/*
 * Geometry and colour for vector shapes: flattens rounded rectangles and ellipses into polygons,
 * rotates and offsets contours, and evaluates gradients. Both builders take their point count from
 * Segments, so a higher pixel density gives a finer polygon. Offset uses SignedArea to bring its
 * input to counter-clockwise order before it works out normals.
 */
#include "engine/render/VectorShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265f;

int Segments(float radiusPixels, float sweepRadians) {
    // About one segment per two pixels of arc keeps curves round without wasting edges.
    // Cut to the range before it becomes a whole number (NaN counts as the least).
    float n = std::ceil(radiusPixels * sweepRadians / 2.0f);
    // A quarter circle of radius 20 pixels is 31.4 pixels long and gets 16 segments.
    return n > 3 ? static_cast<int>(std::min(n, 256.0f)) : 3;
}
} // namespace

Color Paint::At(Vec2 p) const {
    if (!isGradient()) return color;
    Vec2 d = to - from;
    float len2 = d.SqrLength();
    // Projects p onto the gradient line as a fraction of its length; points beyond the ends take
    // the end colours. When both ends coincide, the first stop is used instead of dividing by
    // zero.
    float t = len2 > 1e-12f ? Clamp((p - from).Dot(d) / len2, 0, 1) : 0;
    float scaled = t * static_cast<float>(stops.size() - 1);
    // With three stops, t = 0.75 gives scaled = 1.5, so i = 1 and f = 0.5. The cap matters at t =
    // 1, where i + 1 would otherwise run past the last stop.
    size_t i = std::min(static_cast<size_t>(scaled), stops.size() - 2);
    float f = scaled - static_cast<float>(i);
    const Color& a = stops[i];
    const Color& b = stops[i + 1];
    return {Lerp(a.r, b.r, f), Lerp(a.g, b.g, f), Lerp(a.b, b.b, f), Lerp(a.a, b.a, f)};
}

std::vector<Vec2> VectorShape::Rectangle(Vec2 min, Vec2 max, float r, float ppu) {
    // A 4 by 2 rectangle allows a radius of at most 1. max must not lie below min, as std::clamp
    // needs ordered limits.
    r = std::clamp(r, 0.0f, 0.5f * std::min(max.x - min.x, max.y - min.y));
    if (r <= 0) return {min, {max.x, min.y}, max, {min.x, max.y}};
    std::vector<Vec2> out;
    int n = Segments(r * ppu, kPi / 2);
    const Vec2 centers[4] = {
        {max.x - r, min.y + r}, {max.x - r, max.y - r}, {min.x + r, max.y - r}, {min.x + r, min.y + r}};
    // Quarter arcs run counter-clockwise from the lower right corner. Each includes both its ends,
    // and the straight sides come from joining one arc to the next.
    for (int c = 0; c < 4; ++c) {
        float start = -kPi / 2 + static_cast<float>(c) * kPi / 2;
        for (int i = 0; i <= n; ++i) {
            float a = start + kPi / 2 * static_cast<float>(i) / static_cast<float>(n);
            out.push_back({centers[c].x + r * std::cos(a), centers[c].y + r * std::sin(a)});
        }
    }
    return out;
}

std::vector<Vec2> VectorShape::Ellipse(Vec2 c, Vec2 radii, float ppu) {
    int n = std::max(8, Segments(std::max(radii.x, radii.y) * ppu, 2 * kPi));
    std::vector<Vec2> out;
    out.reserve(n);
    // The first point is not repeated at the end, because contours close themselves.
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        out.push_back({c.x + radii.x * std::cos(a), c.y + radii.y * std::sin(a)});
    }
    return out;
}

void VectorShape::Rotate(std::vector<Vec2>& contour, Vec2 center, float degrees) {
    for (Vec2& p : contour) p = center + (p - center).Rotated(degrees);
}

float VectorShape::SignedArea(const std::vector<Vec2>& c) {
    float a = 0;
    // Shoelace sum: positive for counter-clockwise contours, negative for clockwise ones.
    for (size_t i = 0, n = c.size(); i < n; ++i) a += c[i].Cross(c[(i + 1) % n]);
    return a * 0.5f;
}

std::vector<Vec2> VectorShape::Offset(const std::vector<Vec2>& contour, float distance) {
    std::vector<Vec2> c = contour;
    if (SignedArea(c) < 0) std::reverse(c.begin(), c.end());
    size_t n = c.size();
    std::vector<Vec2> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 prev = c[(i + n - 1) % n], cur = c[i], next = c[(i + 1) % n];
        Vec2 e1 = (cur - prev).Normalized(), e2 = (next - cur).Normalized();
        Vec2 n1{e1.y, -e1.x}, n2{e2.y, -e2.x}; // outward for a counter-clockwise contour
        Vec2 m = (n1 + n2).Normalized();
        // Where the path doubles straight back, the two normals cancel and leave no direction
        // between them.
        if (m.SqrLength() == 0) m = n1;
        float cosHalf = std::max(m.Dot(n1), 0.25f); // caps spikes at sharp corners
        // Dividing by the cosine keeps both edges at the full distance: a right-angled corner
        // moves 1.41 times as far. The 0.25 floor limits this to 4 times.
        out.push_back(cur + m * (distance / cosHalf));
    }
    return out;
}

} // namespace engine

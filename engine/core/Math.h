/*
 * Gives the vector, colour and affine-map arithmetic the engine builds on, as small value types
 * whose operators return new values. An Affine2 is built from translation, rotation and scale,
 * chained with operator* from parent to child, and applied to points or, without its translation,
 * to directions. Degenerate input (a zero vector, a map with no area) gives a defined result
 * instead of a division by zero.
 */
#pragma once

#include <cmath>

namespace engine {

// Single precision throughout: the game's arithmetic is specified in floats.
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x, y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x, y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s, y *= s;
        return *this;
    }
    // Exact comparison without tolerance: values reached by different roundings count as
    // different.
    constexpr bool operator==(const Vec2&) const = default;

    constexpr float Dot(Vec2 o) const { return x * o.x + y * o.y; }
    // Positive when o lies counter-clockwise of this vector, zero when the two are parallel: (1,
    // 0) with (0, 1) gives 1, the other way round -1.
    constexpr float Cross(Vec2 o) const { return x * o.y - y * o.x; }
    constexpr float SqrLength() const { return x * x + y * y; }
    float Length() const { return std::sqrt(SqrLength()); }
    Vec2 Normalized() const {
        float l = Length();
        // A length of 1e-12 or less gives the zero vector, so a caller must not count on a result
        // of length 1. Otherwise (3, 4) has length 5 and becomes (0.6, 0.8).
        return l > 1e-12f ? Vec2{x / l, y / l} : Vec2{};
    }
    // Counter-clockwise rotation by degrees.
    Vec2 Rotated(float degrees) const {
        float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
        return {x * c - y * s, x * s + y * c};
    }
};

constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 passes wherever a Vec3 is expected, with z = 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x, y += o.y, z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x, y -= o.y, z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;

    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 Scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr bool operator==(const Color&) const = default;
    // Multiplies channel by channel without clamping; the default colour, white, leaves the other
    // one unchanged.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// A 2D affine map: rotation, scale and translation of the X-Y plane; z is carried through.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1; // column-major 2x2: x' = a*x + c*y + tx, y' = b*x + d*y + ty
    float tx = 0, ty = 0, tz = 0;

    // Scales first, then turns counter-clockwise, then moves. The scale's z is not used, as the
    // map only shifts z.
    static Affine2 FromTRS(Vec3 t, float degrees, Vec3 s) {
        // Most transforms are not turned: their sine and cosine are known exactly (the sine of -0
        // keeps its sign), and the library calls would dominate the rest.
        const float r = degrees * kDegToRad;
        const float cs = r == 0 ? 1.0f : std::cos(r), sn = r == 0 ? r : std::sin(r);
        // The first two values are where the x axis lands, the next two where the y axis lands.
        // With 90 degrees and scale (2, 3) they are about (0, 2) and (-3, 0), so the point (1, 0)
        // goes to (0, 2) plus t.
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y, t.z};
    }
    // The right-hand map acts first: (parent * child).Apply(p) equals parent.Apply(child.Apply(p))
    // up to rounding, so the order of the operands matters.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty, tz + o.tz};
    }
    Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    // Leaves out the translation, as directions and offsets turn and scale but have no position.
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    Affine2 Inverse() const {
        float det = Determinant();
        // A scale of zero on either axis flattens the plane and cannot be undone. The 2x2 part is
        // then all zero, so every point lands on (-tx, -ty) and no infinity or NaN spreads from
        // the division.
        if (std::fabs(det) < 1e-20f) return {0, 0, 0, 0, -tx, -ty, -tz};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The translation is undone after the 2x2 part, so it must go through the inverted 2x2 as
        // well. With scale 2 and tx = 6, ia is 0.5 and the new tx is -3: 1 maps to 8, and 8 maps
        // back to 4 - 3 = 1.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty), -tz};
    }
};

inline float Clamp(float v, float lo, float hi) {
    // A NaN fails both tests and comes back unchanged.
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Lerp(float a, float b, float t) {
    // t is not limited to 0..1: from 0 to 10, t = 1.5 gives 15. At t = 1 rounding may miss b
    // slightly.
    return a + (b - a) * t;
}
// A step of at most maxDelta from current straight towards target, landing on it when closer; a
// negative maxDelta moves away.
template <class V> V MoveTowards(V current, V target, float maxDelta) {
    V d = target - current;
    float length = d.Length();
    // The zero test matters for a negative maxDelta: equal points have no direction to move away
    // in, and the division below would be by zero.
    if (length <= maxDelta || length == 0) return target;
    // From (0, 0) to (3, 4) with maxDelta 1 the factor is 1/5, giving (0.6, 0.8); with -1 it gives
    // (-0.6, -0.8).
    return current + d * (maxDelta / length);
}

} // namespace engine

#pragma once

#include "engine/core/Math.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine {

struct Aabb2D {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;

    bool Overlaps(const Aabb2D& o) const {
        return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
    }
    Aabb2D Union(const Aabb2D& o) const;
};

// A segment set up for testing against many bounds (slabs, with the reciprocal direction ready).
class SegmentProbe2D {
public:
    SegmentProbe2D(Vec2 origin, Vec2 direction, float length);
    const Aabb2D& bounds() const { return bounds_; }
    bool Crosses(float minX, float minY, float maxX, float maxY) const {
        float enter = 0, exit = length_;
        return Slab(origin_.x, inverse_.x, flatX_, minX, maxX, enter, exit) &&
               Slab(origin_.y, inverse_.y, flatY_, minY, maxY, enter, exit);
    }

    // crossed[i] = Crosses(minX[i], minY[i], maxX[i], maxY[i]) for n bounds given edge by edge:
    // the same answers without a branch per bounds, for long lists.
    void CrossesEach(const float* minX, const float* minY, const float* maxX, const float* maxY, size_t n,
                     uint8_t* crossed) const;

private:
    template <bool FlatX, bool FlatY>
    void CrossesEach(const float* minX, const float* minY, const float* maxX, const float* maxY, size_t n,
                     uint8_t* crossed) const;
    static bool Slab(float o, float inverse, bool flat, float lo, float hi, float& enter, float& exit) {
        if (flat) return o >= lo && o <= hi;
        float a = (lo - o) * inverse, b = (hi - o) * inverse;
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        exit = std::min(exit, b);
        return enter <= exit;
    }

    Vec2 origin_, inverse_;
    bool flatX_, flatY_;
    float length_;
    Aabb2D bounds_;
};

// Where a cast first meets a shape: the distance along the cast and the shape's surface normal.
struct CastContact2D {
    float distance = 0;
    Vec2 normal;
};

// A collider's shape in world space: an oriented box or a circle. Touching counts as overlapping,
// and a cast that starts inside a shape meets it at distance 0 with the normal against the cast.
struct Shape2D {
    enum class Kind : uint8_t { Box, Circle };

    Kind kind = Kind::Box;
    Vec2 center;
    Vec2 axisX{1, 0}, axisY{0, 1}; // the box's own axes, unit length
    Vec2 half;                     // the box's half extents along its axes
    float radius = 0;

    static Shape2D Box(Vec2 center, Vec2 size, float degrees);
    static Shape2D OrientedBox(Vec2 center, Vec2 axisX, Vec2 half);
    static Shape2D Circle(Vec2 center, float radius);

    Aabb2D Bounds() const;
    bool Contains(Vec2 p) const;
    Vec2 ClosestPoint(Vec2 p) const;
    bool Overlaps(const Shape2D& other) const;

    // A ray from origin along a unit direction (or a zero direction: a point test) up to maxDistance.
    std::optional<CastContact2D> Raycast(Vec2 origin, Vec2 direction, float maxDistance) const;
    // This box swept along a unit direction up to maxDistance against a resting target.
    std::optional<CastContact2D> BoxCast(Vec2 direction, float maxDistance, const Shape2D& target) const;

private:
    Vec2 ToLocal(Vec2 p) const { return {(p - center).Dot(axisX), (p - center).Dot(axisY)}; }
    float ProjectedRadius(Vec2 axis) const;
    std::optional<CastContact2D> SweepAgainstBox(Vec2 direction, float maxDistance,
                                                 const Shape2D& target) const;
    std::optional<CastContact2D> SweepAgainstCircle(Vec2 direction, float maxDistance,
                                                    const Shape2D& target) const;
};

} // namespace engine

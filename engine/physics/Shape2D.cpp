/*
 * Gives the exact geometry of boxes and circles: bounds, containment, overlap, ray casts and box
 * casts, along with a quick test of a segment against many bounds. Casts first check for contact
 * at the start and report it at distance 0 with the normal against the direction, so the helpers
 * behind them can assume a start outside. Rays against boxes are solved in the box's own axes and
 * the normal is turned back afterwards. Distances count in lengths of the direction, so callers
 * pass unit vectors.
 */
#include "engine/physics/Shape2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Direction components below this are treated as zero and not divided by. Compared with a squared
// length, it means a length of about 1e-6.
constexpr float kParallel = 1e-12f;

// A ray from outside an axis-aligned box centred on the origin; the normal is that of the face entered.
std::optional<CastContact2D> RayIntoAlignedBox(Vec2 o, Vec2 d, Vec2 half, float maxDistance) {
    // The ray is within each pair of opposite faces for one interval, and inside the box where the
    // intervals overlap. From (-5, 0) along (1, 0) with half (1, 1), x gives 4 to 6 and y sets no
    // limit, so the hit is at 4 with normal (-1, 0).
    float enter = -kInfinity, exit = kInfinity;
    Vec2 normal;
    const float origin[2] = {o.x, o.y}, dir[2] = {d.x, d.y}, h[2] = {half.x, half.y};
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(dir[i]) < kParallel) {
            // A ray parallel to these faces stays on its side of them: outside it can never enter,
            // inside they set no limit.
            if (std::fabs(origin[i]) > h[i]) return std::nullopt;
            continue;
        }
        float t1 = (-h[i] - origin[i]) / dir[i], t2 = (h[i] - origin[i]) / dir[i];
        float side = -1;
        // The times come out swapped when the ray travels towards negative values; it then enters
        // by the positive face, so the normal's sign flips.
        if (t1 > t2) std::swap(t1, t2), side = 1;
        if (t1 > enter) {
            enter = t1;
            normal = i == 0 ? Vec2{side, 0} : Vec2{0, side};
        }
        exit = std::min(exit, t2);
        if (enter > exit) return std::nullopt;
    }
    // A negative entry means the box lies behind. This also turns away a ray with no direction,
    // whose entry is still minus infinity.
    if (enter < 0 || enter > maxDistance) return std::nullopt;
    return CastContact2D{enter, normal};
}

// A ray from outside a circle.
std::optional<CastContact2D> RayIntoCircle(Vec2 o, Vec2 d, Vec2 c, float r, float maxDistance) {
    Vec2 m = o - c;
    // Solves for the distance t at which m + d * t has length r; the formula leaves out the length
    // of d, which must be 1. From 5 to the left of a circle of radius 1, b is -5, k is 24 and disc
    // is 1, so t is 4.
    float b = m.Dot(d), k = m.SqrLength() - r * r;
    // Starting outside and heading away from the centre, the ray cannot hit.
    if (b > 0) return std::nullopt;
    float disc = b * b - k;
    if (disc < 0) return std::nullopt;
    // The smaller root is the entry. Rounding can push it just below 0 when the start is on the
    // edge.
    float t = std::max(0.0f, -b - std::sqrt(disc));
    if (t > maxDistance) return std::nullopt;
    return CastContact2D{t, (m + d * t).Normalized()};
}

std::optional<CastContact2D> Nearer(std::optional<CastContact2D> a, std::optional<CastContact2D> b) {
    if (!a) return b;
    if (!b) return a;
    // On equal distances the first contact stays, so the order of the arguments decides the
    // normal.
    return b->distance < a->distance ? b : a;
}
} // namespace

Aabb2D Aabb2D::Union(const Aabb2D& o) const {
    return {std::min(minX, o.minX), std::min(minY, o.minY), std::max(maxX, o.maxX), std::max(maxY, o.maxY)};
}

SegmentProbe2D::SegmentProbe2D(Vec2 origin, Vec2 direction, float length)
    : origin_(origin), flatX_(std::fabs(direction.x) < kParallel), flatY_(std::fabs(direction.y) < kParallel),
      length_(length) {
    // The inverses are worked out once, so each bounds test multiplies instead of dividing. A flat
    // axis gets a placeholder 0, which the flat slab does not read.
    inverse_ = {flatX_ ? 0 : 1 / direction.x, flatY_ ? 0 : 1 / direction.y};
    Vec2 end = origin + direction * length;
    bounds_ = {std::min(origin.x, end.x), std::min(origin.y, end.y), std::max(origin.x, end.x),
               std::max(origin.y, end.y)};
}

void SegmentProbe2D::CrossesEach(const float* minX, const float* minY, const float* maxX, const float* maxY,
                                 size_t n, uint8_t* crossed) const {
    // The flat axes are the same for the whole batch, so the choice is made once here and not
    // inside the loop.
    if (flatX_)
        flatY_ ? CrossesEach<true, true>(minX, minY, maxX, maxY, n, crossed)
               : CrossesEach<true, false>(minX, minY, maxX, maxY, n, crossed);
    else
        flatY_ ? CrossesEach<false, true>(minX, minY, maxX, maxY, n, crossed)
               : CrossesEach<false, false>(minX, minY, maxX, maxY, n, crossed);
}

namespace {
// One slab of Crosses with min and max in place of the swap and the early return, which give the
// same enter and exit: bounds the first slab rejects leave enter above exit whatever the second does.
template <bool Flat>
void SlabWithoutBranch(float o, float inverse, float lo, float hi, bool& inside, float& enter, float& exit) {
    if constexpr (Flat) {
        // Along a flat axis the origin must lie between the bounds; the interval is left as it is.
        // The single & avoids a branch.
        inside &= (o >= lo) & (o <= hi);
    } else {
        float a = (lo - o) * inverse, b = (hi - o) * inverse;
        // Taking the min and max puts the two crossings in order even when the direction is
        // negative.
        enter = std::max(enter, std::min(a, b));
        exit = std::min(exit, std::max(a, b));
    }
}
} // namespace

template <bool FlatX, bool FlatY>
void SegmentProbe2D::CrossesEach(const float* minX, const float* minY, const float* maxX, const float* maxY,
                                 size_t n, uint8_t* crossed) const {
    // Copied out: the marks written could otherwise be the probe's own bytes, for all the compiler knows.
    const float ox = origin_.x, oy = origin_.y, ix = inverse_.x, iy = inverse_.y, length = length_;
    for (size_t i = 0; i < n; ++i) {
        // Starting from 0 and the length confines the test to the segment: with length 10 and
        // bounds from 12 to 14, enter becomes 12, exit stays 10 and the mark is 0. Just touching
        // counts as crossing.
        float enter = 0, exit = length;
        bool inside = true;
        SlabWithoutBranch<FlatX>(ox, ix, minX[i], maxX[i], inside, enter, exit);
        SlabWithoutBranch<FlatY>(oy, iy, minY[i], maxY[i], inside, enter, exit);
        crossed[i] = inside & (enter <= exit);
    }
}

Shape2D Shape2D::Box(Vec2 center, Vec2 size, float degrees) {
    Shape2D s;
    s.kind = Kind::Box;
    s.center = center;
    s.axisX = Vec2{1, 0}.Rotated(degrees);
    // The first axis turned by a quarter, so the two are at right angles and of equal length.
    s.axisY = {-s.axisX.y, s.axisX.x};
    // A negative size gives the same box as a positive one.
    s.half = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    return s;
}

Shape2D Shape2D::OrientedBox(Vec2 center, Vec2 axisX, Vec2 half) {
    Shape2D s;
    s.kind = Kind::Box;
    s.center = center;
    // Taken as given: the axis must have length 1 and the half sizes must not be negative, since
    // containment and projection rely on both.
    s.axisX = axisX;
    s.axisY = {-axisX.y, axisX.x};
    s.half = half;
    return s;
}

Shape2D Shape2D::Circle(Vec2 center, float radius) {
    Shape2D s;
    s.kind = Kind::Circle;
    s.center = center;
    s.radius = std::fabs(radius);
    return s;
}

float Shape2D::ProjectedRadius(Vec2 axis) const {
    if (kind == Kind::Circle) return radius;
    // Half the width of the box's shadow on the axis. Half sizes (1, 1) turned by 45 degrees reach
    // about 0.707 + 0.707 = 1.414 along x. The axis must have length 1 to compare with a circle's
    // radius.
    return half.x * std::fabs(axisX.Dot(axis)) + half.y * std::fabs(axisY.Dot(axis));
}

Aabb2D Shape2D::Bounds() const {
    float ex = radius, ey = radius;
    if (kind == Kind::Box) {
        ex = half.x * std::fabs(axisX.x) + half.y * std::fabs(axisY.x);
        ey = half.x * std::fabs(axisX.y) + half.y * std::fabs(axisY.y);
    }
    return {center.x - ex, center.y - ey, center.x + ex, center.y + ey};
}

bool Shape2D::Contains(Vec2 p) const {
    // The edge belongs to the shape, here and for boxes.
    if (kind == Kind::Circle) return (p - center).SqrLength() <= radius * radius;
    Vec2 l = ToLocal(p);
    return std::fabs(l.x) <= half.x && std::fabs(l.y) <= half.y;
}

Vec2 Shape2D::ClosestPoint(Vec2 p) const {
    if (Contains(p)) return p;
    // The centre itself was answered by Contains, so the vector normalized here is not zero.
    if (kind == Kind::Circle) return center + (p - center).Normalized() * radius;
    Vec2 l = ToLocal(p);
    // Each local coordinate is held within the box: (3, 0.5) with half (1, 1) becomes (1, 0.5)
    // before turning back to world axes.
    return center + axisX * Clamp(l.x, -half.x, half.x) + axisY * Clamp(l.y, -half.y, half.y);
}

bool Shape2D::Overlaps(const Shape2D& o) const {
    if (kind == Kind::Circle && o.kind == Kind::Circle) {
        float r = radius + o.radius;
        return (o.center - center).SqrLength() <= r * r;
    }
    // Swaps the roles so that a mixed pair is always handled with the box first; the call cannot
    // come back here.
    if (kind == Kind::Circle) return o.Overlaps(*this);
    if (o.kind == Kind::Circle) return (ClosestPoint(o.center) - o.center).SqrLength() <= o.radius * o.radius;
    Vec2 between = o.center - center;
    // Two boxes are apart exactly when their shadows are apart on one of these four axes. Shadows
    // that just touch count as overlapping.
    for (Vec2 axis : {axisX, axisY, o.axisX, o.axisY})
        if (std::fabs(between.Dot(axis)) > ProjectedRadius(axis) + o.ProjectedRadius(axis)) return false;
    return true;
}

std::optional<CastContact2D> Shape2D::Raycast(Vec2 origin, Vec2 direction, float maxDistance) const {
    // Tested before the direction, so a cast with zero direction still works as a point test.
    if (Contains(origin)) return CastContact2D{0, -direction};
    if (direction.SqrLength() < kParallel) return std::nullopt;
    if (kind == Kind::Circle) return RayIntoCircle(origin, direction, center, radius, maxDistance);
    // Turning into the box's axes keeps lengths, so the distance found holds in the world too.
    auto hit =
        RayIntoAlignedBox(ToLocal(origin), {direction.Dot(axisX), direction.Dot(axisY)}, half, maxDistance);
    if (hit) hit->normal = axisX * hit->normal.x + axisY * hit->normal.y;
    return hit;
}

std::optional<CastContact2D> Shape2D::BoxCast(Vec2 direction, float maxDistance,
                                              const Shape2D& target) const {
    if (Overlaps(target)) return CastContact2D{0, -direction};
    if (direction.SqrLength() < kParallel) return std::nullopt;
    return target.kind == Kind::Circle ? SweepAgainstCircle(direction, maxDistance, target)
                                       : SweepAgainstBox(direction, maxDistance, target);
}

// Separating axes with motion: on each axis the projections overlap during one interval of the
// sweep; the box meets the target where the latest of those intervals begins.
std::optional<CastContact2D> Shape2D::SweepAgainstBox(Vec2 direction, float maxDistance,
                                                      const Shape2D& target) const {
    float enter = -kInfinity, exit = kInfinity;
    Vec2 normal;
    Vec2 between = target.center - center;
    for (Vec2 axis : {axisX, axisY, target.axisX, target.axisY}) {
        // For boxes of half size 1 whose centres are 5 apart along x, moving along x, s is 5 and r
        // is 2: the shadows meet at 3 and part at 7.
        float s = between.Dot(axis), r = ProjectedRadius(axis) + target.ProjectedRadius(axis);
        float v = direction.Dot(axis);
        if (std::fabs(v) < kParallel) {
            // There is no motion along this axis, so a gap on it never closes.
            if (std::fabs(s) > r) return std::nullopt;
            continue;
        }
        float t1 = (s - r) / v, t2 = (s + r) / v;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            // The normal points against the motion, from the target towards the moving box.
            normal = v > 0 ? -axis : axis;
        }
        exit = std::min(exit, t2);
        if (enter > exit) return std::nullopt;
    }
    // A negative exit means the target lies behind the sweep.
    if (exit < 0 || enter > maxDistance) return std::nullopt;
    return CastContact2D{std::max(enter, 0.0f), normal};
}

// Seen from the box, the circle's centre travels backwards into the box grown by the radius
// (two stretched boxes and four corner circles).
std::optional<CastContact2D> Shape2D::SweepAgainstCircle(Vec2 direction, float maxDistance,
                                                         const Shape2D& target) const {
    Vec2 p = ToLocal(target.center);
    Vec2 d{-direction.Dot(axisX), -direction.Dot(axisY)};
    float r = target.radius;
    // With half (1, 1), radius 0.5 and the circle at local (4, 0), a box moving along its x axis
    // meets it at 4 - 1.5 = 2.5, through the box widened in x. The corner circles add the rounded
    // corners that the two stretched boxes leave out.
    auto hit = Nearer(RayIntoAlignedBox(p, d, {half.x + r, half.y}, maxDistance),
                      RayIntoAlignedBox(p, d, {half.x, half.y + r}, maxDistance));
    for (Vec2 corner :
         {Vec2{half.x, half.y}, Vec2{-half.x, half.y}, Vec2{half.x, -half.y}, Vec2{-half.x, -half.y}})
        hit = Nearer(hit, RayIntoCircle(p, d, corner, r, maxDistance));
    if (!hit) return std::nullopt;
    // The normal found points out of the box; the target's surface faces the other way.
    hit->normal = -(axisX * hit->normal.x + axisY * hit->normal.y);
    return hit;
}

} // namespace engine

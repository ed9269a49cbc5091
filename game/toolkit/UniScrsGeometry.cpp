/*
 * Does the planar mathematics of aiming, moving and seeing. Directions are found from two points
 * or read from an object's Z rotation, then fed to the turning and moving steps or to the field
 * tests. The shorter overloads fill in a default angle or fetch a transform and pass on to the
 * fullest one, where the work is done. The steps scale by the current world's frame time and are
 * meant to be called once a frame; apart from the objects they move, only the sine and cosine
 * tables are changed here.
 */
#include "engine/core/World.h"
#include "game/toolkit/UniScrs.h"

#include <cmath>

namespace holdout {

using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

// Single-precision results of the double-precision library functions, so that every platform
// rounds the same way.
float Cos(float radians) {
    return static_cast<float>(std::cos(static_cast<double>(radians)));
}
float Sin(float radians) {
    return static_cast<float>(std::sin(static_cast<double>(radians)));
}

float FrameTime() {
    return engine::World::Current().time().deltaTime;
}

// One step of turning from `current` towards `target` by at most `maxDelta` degrees, the short way.
float MoveTowardsAngle(float current, float target, float maxDelta) {
    float t = target - current;
    // Brings the difference into 0..360, and the next line into -180..180. From 350 to 10: -340
    // becomes 20, so with maxDelta 5 the result is 355 and not 345.
    float delta = engine::Clamp(t - std::floor(t / 360.0f) * 360.0f, 0.0f, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    // Within reach the target itself is returned, so the angle lands on it exactly instead of
    // overshooting and swinging back.
    if (-maxDelta < delta && delta < maxDelta) return target;
    float goal = current + delta;
    if (std::fabs(goal - current) <= maxDelta) return goal;
    return goal >= current ? current + maxDelta : current - maxDelta;
}

// fieldAngle is the full width of the sector, half of it on either side of centre. Distance is
// left to the callers.
bool InSector(Vec2 seer, float centre, float fieldAngle, Vec2 target) {
    return UniScrs::IsAngleInDelta(centre, fieldAngle, UniScrs::AngleBetween2(seer, target));
}
} // namespace

Vec2 UniScrs::PositionXY(const GameObject& obj) {
    return PositionXY(obj.transform());
}
Vec2 UniScrs::PositionXY(const Transform& node) {
    return node.position().xy();
}

float UniScrs::SqrtDistance2(Vec3 a, Vec3 b) {
    return SqrtDistance2(a.xy(), b.xy());
}
float UniScrs::SqrtDistance2(Vec2 a, Vec2 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}
float UniScrs::SqrtMagnitude2(Vec3 v) {
    return v.x * v.x + v.y * v.y;
}
float UniScrs::SqrtMagnitude2(Vec2 v) {
    return v.x * v.x + v.y * v.y;
}
float UniScrs::DistanceV2Calc(const Vec2& a, const Vec2& b) {
    return static_cast<float>(std::sqrt(static_cast<double>(SqrtDistance2(a, b))));
}

float UniScrs::AngleBetween2(Vec2 vec1, Vec2 vec2) {
    Vec2 d = vec2 - vec1;
    float m = static_cast<float>(std::sqrt(static_cast<double>(d.SqrLength() * 1.0f)));
    float theta = 0;
    // Points that coincide have no direction; they give 0 and avoid a division by zero.
    if (m >= 1e-15f) {
        // Rounding can push the ratio just past 1, where acos would give NaN.
        float c = engine::Clamp(d.x / m, -1.0f, 1.0f);
        theta = static_cast<float>(std::acos(static_cast<double>(c))) * engine::kRadToDeg;
    }
    // acos covers only 0..180, so the sign of y picks the lower half: a point straight below gives
    // 90, then -90, then 270.
    if (vec2.y < vec1.y) theta = -theta;
    if (theta < 0) theta += 360.0f;
    return theta;
}

float UniScrs::FindDegree(Vec3 v3) {
    float a =
        static_cast<float>(std::atan2(static_cast<double>(v3.y), static_cast<double>(v3.x))) / kPi * 180.0f;
    // A direction just below +x is a hair under 0, and a hair under 0 plus 360 rounds to 360 in
    // single precision: that is the direction 0.
    const float turned = a < 0 ? a + 360.0f : a;
    return turned >= 360.0f ? 0.0f : turned;
}

float UniScrs::From180To360(float start_angle) {
    // Adds a single turn at most, so the input has to be at least -360; values of 360 and more
    // pass unchanged.
    return start_angle < 0 ? start_angle + 360.0f : start_angle;
}

float UniScrs::AngleDifference(float angle1, float angle2) {
    // The signed short way from angle1 to angle2: 350 to 10 gives -160 - 180 = -340, then 20. A
    // half turn comes out as -180.
    float d = std::fmod(angle2 - angle1 + 180.0f, 360.0f) - 180.0f;
    return d < -180.0f ? d + 360.0f : d;
}

bool UniScrs::IsAngleInRange(float targetAngle, float min, float max) {
    // Zero and negative angles go up one turn, so 0 is compared as a full turn. The bounds must
    // still be in order afterwards: -1..0 becomes about 5.28..6.28 and holds -0.5.
    auto raise = [](float a) { return a > 0 ? a : a + kTwoPi; };
    targetAngle = raise(targetAngle), min = raise(min), max = raise(max);
    return min <= targetAngle && targetAngle <= max;
}

// Whole degrees, as the field tests have always compared them. A window that crosses 0° wraps
// round: 350..10 holds 355 and 5.
bool UniScrs::IsAngleInDelta(float angle, float delta, float check_angle) {
    double lo = std::trunc(angle - delta / 2), hi = std::trunc(angle + delta / 2),
           c = std::trunc(check_angle);
    // How far the angle lies counter-clockwise from the lower edge. With angle 0, delta 20 and
    // check_angle 355, lo is -10 and the offset 365 becomes 5, within the width of 20. fmod keeps
    // the sign of its input, hence the correction below.
    double offset = std::fmod(c - lo, 360.0);
    if (offset < 0) offset += 360.0;
    return offset <= hi - lo;
}

Quaternion UniScrs::AngleFlipX(float angle, bool isFlipX) {
    Quaternion q = Quaternion::AboutZ(angle);
    // Swapping the two turns the half angle h into 90° - h, which mirrors the direction left to
    // right: 30° becomes 150°.
    if (isFlipX) std::swap(q.z, q.w);
    return q;
}

Vec3 UniScrs::AngleToVector3(float angle) {
    return Quaternion::AboutZ(angle).Rotate({1, 0, 0});
}

Vec2 UniScrs::FindVector2FromDegree(float angle) {
    float r = angle * engine::kDegToRad;
    return {Cos(r), Sin(r)};
}

Vec3 UniScrs::QuaternToVector3(const Quaternion& quatern) {
    // Only the Z angle counts; any tilt about X or Y is dropped.
    float r = quatern.ZAngle() * engine::kDegToRad;
    return {Cos(r), Sin(r), 0};
}

Vec2 UniScrs::RotatePointAroundPivot(Vec2 point, Vec2 pivot, const Quaternion& angles) {
    // The pivot is taken off before the turn and put back after it: (2, 0) about (1, 0) by 90°
    // lands on (1, 1).
    return pivot + angles.Rotate(Vec3(point - pivot, 0)).xy();
}

// Both tables hold zeros until this has run, so it must come before any lookup. The index is a
// whole degree, 0 to 359.
void UniScrs::CalcCosSin() {
    for (int i = 0; i < 360; ++i) {
        float r = static_cast<float>(i) * kPi / 180.0f;
        _Cos[static_cast<size_t>(i)] = Cos(r);
        _Sin[static_cast<size_t>(i)] = Sin(r);
    }
}

float UniScrs::ZAngle(const Transform& node) {
    float a = std::fmod(node.rotation(), 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle plus 360 rounds to 360 itself, which would break the half-open range.
    return a >= 360.0f ? 0.0f : a;
}

void UniScrs::RotateToPoint(GameObject& RotObj, Vec2 TargPoint, float speed) {
    RotateToPoint(RotObj.transform(), TargPoint, speed, 0);
}
void UniScrs::RotateToPoint(GameObject& RotObj, Vec2 TargPoint, float speed, float RotObj_AnglePlus) {
    RotateToPoint(RotObj.transform(), TargPoint, speed, RotObj_AnglePlus);
}
void UniScrs::RotateToPoint(Transform& RotObj, Vec2 TargPoint, float speed, float RotObj_AnglePlus) {
    float current = ZAngle(RotObj);
    // RotObj_AnglePlus is the angle between the object's rotation and the way it faces. With 90,
    // facing a point straight to the right needs a rotation of -90; the turning step copes with a
    // negative target.
    float target = AngleBetween2(PositionXY(RotObj), TargPoint) - RotObj_AnglePlus;
    RotObj.SetRotation(MoveTowardsAngle(current, target, FrameTime() * speed));
}

void UniScrs::MoveToAngle(GameObject& MoveObj, float angle, float speed) {
    MoveToAngle(MoveObj.transform(), angle, speed, 0);
}
void UniScrs::MoveToAngle(GameObject& MoveObj, float angle, float speed, float MoveObj_AnglePlus) {
    MoveToAngle(MoveObj.transform(), angle, speed, MoveObj_AnglePlus);
}
void UniScrs::MoveToAngle(Transform& MoveObj, float angle, float speed, float MoveObj_AnglePlus) {
    // Added here, where RotateToPoint subtracts it: an object rotated to -90 with an offset of 90
    // moves along 0. The object's own rotation is neither read nor changed.
    float r = (angle + MoveObj_AnglePlus) * engine::kDegToRad;
    Vec3 step = Vec3(Cos(r), Sin(r), 0) * speed * FrameTime();
    MoveObj.SetPosition(MoveObj.position() + step);
}

bool UniScrs::IsObjectInField(const Transform& ObjSee, float AngleSee, const GameObject& ObjInField,
                              float FieldAngle, float FieldDistance) {
    Vec2 seer = PositionXY(ObjSee), target = PositionXY(ObjInField);
    // Both sides are squared to spare the root, so FieldDistance must not be negative. A target
    // exactly at that distance counts as inside.
    return InSector(seer, AngleSee, FieldAngle, target) &&
           SqrtDistance2(seer, target) <= FieldDistance * FieldDistance;
}
bool UniScrs::IsObjectInField(const GameObject& ObjSee, float AngleSee, const GameObject& ObjInField,
                              float FieldAngle, float FieldDistance) {
    return IsObjectInField(ObjSee.transform(), AngleSee, ObjInField, FieldAngle, FieldDistance);
}
bool UniScrs::IsObjectInField(const GameObject& ObjSee, const GameObject& ObjInField, float FieldAngle,
                              float FieldDistance) {
    return IsObjectInField(ObjSee.transform(), ZAngle(ObjSee.transform()), ObjInField, FieldAngle,
                           FieldDistance);
}
bool UniScrs::IsObjectInField(const GameObject& ObjSee, const GameObject& ObjInField, float FieldAngle,
                              float FieldDistance, float ObjSee_AnglePlus) {
    return IsPointInField(ObjSee, PositionXY(ObjInField), FieldAngle, FieldDistance, ObjSee_AnglePlus);
}
bool UniScrs::IsPointInField(const GameObject& ObjSee, Vec2 ObjInField, float FieldAngle,
                             float FieldDistance) {
    return IsPointInField(ObjSee, ObjInField, FieldAngle, FieldDistance, 0);
}
bool UniScrs::IsPointInField(const GameObject& ObjSee, Vec2 ObjInField, float FieldAngle, float FieldDistance,
                             float ObjSee_AnglePlus) {
    Vec2 seer = PositionXY(ObjSee);
    return InSector(seer, ZAngle(ObjSee.transform()) + ObjSee_AnglePlus, FieldAngle, ObjInField) &&
           DistanceV2Calc(seer, ObjInField) <= FieldDistance;
}

} // namespace holdout

/*
 * Builds rotations about Z, reads the Z angle back and turns vectors by them.
 */
#include "game/toolkit/Quaternion.h"

#include <cmath>

namespace holdout {

// A quaternion holds half the angle: 90° gives z = w ≈ 0.707.
Quaternion Quaternion::AboutZ(float degrees) {
    float half = degrees * engine::kDegToRad * 0.5f;
    return {0, 0, std::sin(half), std::cos(half)};
}

float Quaternion::ZAngle() const {
    float siny = 2.0f * (w * z + x * y);
    float cosy = 1.0f - 2.0f * (y * y + z * z);
    float degrees = std::atan2(siny, cosy) * engine::kRadToDeg;
    // atan2 answers in -180..180, so -90 becomes 270.
    if (degrees < 0) degrees += 360.0f;
    // A tiny negative angle rounds up to 360 itself, which belongs to 0.
    return degrees >= 360.0f ? 0.0f : degrees;
}

// The rotation matrix written out; it is a pure rotation only while the quaternion has length 1.
engine::Vec3 Quaternion::Rotate(engine::Vec3 v) const {
    float x2 = x * 2, y2 = y * 2, z2 = z * 2;
    float xx = x * x2, yy = y * y2, zz = z * z2;
    float xy = x * y2, xz = x * z2, yz = y * z2;
    float wx = w * x2, wy = w * y2, wz = w * z2;
    return {(1 - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1 - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1 - (xx + yy)) * v.z};
}

} // namespace holdout

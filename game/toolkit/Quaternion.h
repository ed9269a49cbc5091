#pragma once

#include "engine/core/Math.h"

namespace holdout {

// A rotation as a unit quaternion. The game turns things about Z only, but mirrored aims and
// rotated pivots are expressed in this form, so it is kept whole rather than as a bare angle.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static Quaternion AboutZ(float degrees);
    // The Z Euler angle in [0, 360).
    float ZAngle() const;
    engine::Vec3 Rotate(engine::Vec3 v) const;

    bool operator==(const Quaternion&) const = default;
};

} // namespace holdout

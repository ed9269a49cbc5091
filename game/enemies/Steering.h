#pragma once

#include "engine/core/Math.h"

namespace holdout {

// The direction of v in 3D; too short a vector has no direction and gives zero.
inline engine::Vec3 UnitOrZero(engine::Vec3 v) {
    float length = v.Length();
    return length > 0.00001f ? v * (1.0f / length) : engine::Vec3{};
}

} // namespace holdout

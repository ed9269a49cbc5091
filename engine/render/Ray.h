/*
 * A ray whose unit direction makes GetPoint's argument a true distance.
 */
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction; // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine

#pragma once

#include "engine/core/Math.h"

namespace holdout {

// The direction of v in 3D; too short a vector has no direction and gives zero.
inline engine::Vec3 UnitOrZero(engine::Vec3 v) {
    float length = v.Length();
    return length > 0.00001f ? v * (1.0f / length) : engine::Vec3{};
}

// From `from` towards `goal` by at most `step`, landing on the goal when it is nearer; a negative
// step moves away.
inline engine::Vec2 MoveTowards(engine::Vec2 from, engine::Vec2 goal, float step) {
    engine::Vec2 delta = goal - from;
    float distance = delta.Length();
    if (distance == 0 || (step >= 0 && distance <= step)) return goal;
    return from + delta * (step / distance);
}

} // namespace holdout

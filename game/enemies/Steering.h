#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <bit>
#include <cstdint>

namespace holdout {

// The direction of v in 3D; too short a vector has no direction and gives zero.
inline engine::Vec3 UnitOrZero(engine::Vec3 v) {
    float length = v.Length();
    return length > 0.00001f ? v * (1.0f / length) : engine::Vec3{};
}

// Transform::SetPosition, left out when a scene root stands at `p` already, bit for bit: nothing
// would change but the node and its children going out of date, which has the collision layer
// read them all again. Nodes with a parent always go through SetPosition, whose local position
// comes out of the parent's inverse.
inline void PlaceAt(engine::Transform& node, engine::Vec3 p) {
    const engine::Vec3 at = node.localPosition();
    auto same = [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); };
    if (node.parent() == nullptr && same(at.x, p.x) && same(at.y, p.y) && same(at.z, p.z)) return;
    node.SetPosition(p);
}

} // namespace holdout

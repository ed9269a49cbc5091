/*
 * Describes the box as an oriented rectangle in world space.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

HOLDOUT_REFLECT(BoxCollider2D) {
    DescribeColliderFields(type);
    type.Field("size", &BoxCollider2D::size);
}

Shape2D BoxCollider2D::WorldShape() const {
    Placement p = Place();
    // Half extents: size (-2, 1) at scale (3, 1) gives (3, 0.5).
    Vec2 half{std::fabs(size.x) * p.scale.x * 0.5f, std::fabs(size.y) * p.scale.y * 0.5f};
    return Shape2D::OrientedBox(p.center, p.axisX, half);
}

} // namespace engine

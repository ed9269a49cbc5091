/*
 * Describes the circle in world space, whatever its rotation.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

namespace engine {

HOLDOUT_REFLECT(CircleCollider2D) {
    DescribeColliderFields(type);
    type.Field("radius", &CircleCollider2D::radius);
}

Shape2D CircleCollider2D::WorldShape() const {
    Placement p = Place();
    // Radius 0.5 at scale (2, 3) gives 1.5.
    return Shape2D::Circle(p.center, radius * std::max(p.scale.x, p.scale.y));
}

} // namespace engine

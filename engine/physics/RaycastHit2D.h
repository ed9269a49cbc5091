#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace engine {

// One hit of a ray or a box cast. `centroid` is where the cast's centre was at the hit (the hit
// point itself for a ray); `fraction` is distance / the cast's length. An empty record has no collider.
struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vec2 point;
    Vec2 normal;
    Vec2 centroid;
    float distance = 0;
    float fraction = 0;

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace engine

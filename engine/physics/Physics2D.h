#pragma once

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RayFan.h"
#include "engine/physics/RaycastHit2D.h"

#include <limits>
#include <vector>

namespace engine {

class Collider2D;
class PhysicsWorld2D;

// The queries of the current world's collision layer, for game code. They see the transforms
// as they are at the moment of asking. Angles are degrees; masks are LayerMask bit masks.
class Physics2D {
public:
    static constexpr float kEndless = std::numeric_limits<float>::infinity();

    // Every hit of a ray, nearest first; a ray starting inside a collider hits it at distance 0.
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kEndless,
                                                int layerMask = LayerMask::kEverything);
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kEndless,
                                int layerMask = LayerMask::kEverything);
    // Every collider a box of `size`, turned by `angle`, meets while moving from `origin` along
    // `direction` over `distance`, nearest first.
    static std::vector<RaycastHit2D> BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                                float distance = kEndless,
                                                int layerMask = LayerMask::kEverything);
    static RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                float distance = kEndless, int layerMask = LayerMask::kEverything);
    // Colliders containing the point, by increasing world Z.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = LayerMask::kEverything);
    static Collider2D* OverlapPoint(Vec2 point, int layerMask = LayerMask::kEverything);
    // For several rays from one point out to `distance`: see RayFan.
    static RayFan RaycastFan(Vec2 origin, float distance, int layerMask = LayerMask::kEverything);

private:
    static PhysicsWorld2D& Current();
};

} // namespace engine

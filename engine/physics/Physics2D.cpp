/*
 * Forwards each static query to the PhysicsWorld2D of the current world, looked up anew on every
 * call, so no state is kept here. The single-result queries run their "All" counterpart and take
 * the front element, relying on its ordering.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

PhysicsWorld2D& Physics2D::Current() {
    return World::Current().RequireSystem<PhysicsWorld2D>();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    return Current().RaycastAll(origin, direction, distance, layerMask);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    // All hits are gathered even though one is returned, so this costs as much as RaycastAll.
    auto hits = RaycastAll(origin, direction, distance, layerMask);
    // A miss gives a default-constructed hit.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                                float distance, int layerMask) {
    return Current().BoxCastAll(origin, size, angle, direction, distance, layerMask);
}

RaycastHit2D Physics2D::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                int layerMask) {
    auto hits = BoxCastAll(origin, size, angle, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
    return Current().OverlapPointAll(point, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
    auto found = OverlapPointAll(point, layerMask);
    // The front is the collider with the lowest world Z, or null when none contains the point.
    return found.empty() ? nullptr : found.front();
}

RayFan Physics2D::RaycastFan(Vec2 origin, float distance, int layerMask) {
    return Current().MakeRayFan(origin, distance, layerMask);
}

} // namespace engine

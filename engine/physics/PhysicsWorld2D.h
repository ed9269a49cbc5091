#pragma once

#include "engine/core/World.h"
#include "engine/physics/ColliderIndex.h"
#include "engine/physics/RayFan.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/TriggerContacts.h"

#include <vector>

namespace engine {

class Collider2D;
class Rigidbody2D;

// The collision layer of one world: bodies move, trigger contacts are found and delivered in
// every fixed step, and queries answer from the transforms as they are at the moment of asking.
// No constraint solver: nothing pushes anything apart.
class PhysicsWorld2D final : public EngineSystem {
public:
    PhysicsWorld2D();

    void FixedStep(World& world) override;

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);

    size_t contactCount() const { return contacts_.size(); }

    // Hits sorted by distance (then by collider creation). A zero direction is a point test.
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask);
    std::vector<RaycastHit2D> BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                         int layerMask);
    // Colliders containing the point, by increasing world Z (then by creation).
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask);
    // Rays from `origin` out to `distance`, answered from the colliders within reach.
    RayFan MakeRayFan(Vec2 origin, float distance, int layerMask);

private:
    friend class RayFan;

    static void SortHits(std::vector<RaycastHit2D>& hits);
    // hit(collider, contact) for every collider in `layerMask` the ray meets, of those `candidates`
    // offers: candidates(visit) calls visit(collider) for each collider that may be met.
    template <class Candidates, class Hit>
    void CastRay(Vec2 origin, Vec2 direction, float distance, int layerMask, Candidates&& candidates,
                 Hit&& hit);
    static RaycastHit2D HitRecord(const IndexedCollider& e, Vec2 origin, Vec2 dir, float reach,
                                  const CastContact2D& contact);

    ColliderIndex index_;
    TriggerContacts contacts_;
    std::vector<Rigidbody2D*> bodies_; // in the order they joined; empty slots where they left
    bool bodiesLeft_ = false;          // since the list was last closed up
    std::vector<TouchingPair> pairs_, pairScratch_;
    Vec2 gravity_;
};

} // namespace engine

#pragma once

#include "engine/core/Math.h"
#include "engine/physics/ColliderIndex.h"
#include "engine/physics/RaycastHit2D.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PhysicsWorld2D;

// Several rays from one point, out to one length: a walker trying heading after heading. The
// stretch of colliders within reach is looked up once; each ray then tests only those. Answers are always
// those of Physics2D::RaycastAll at the moment of the ray: when anything moved, joined or left
// since the fan was made, the ray is cast the ordinary way. A fan belongs to one call: it must not
// outlive its world.
class RayFan {
public:
    // Every hit along `direction`, nearest first, as Physics2D::RaycastAll gives them.
    std::vector<RaycastHit2D> RaycastAll(Vec2 direction) const;
    // The same into `hits` (emptied first), which keeps its room for the next ray.
    void RaycastAll(Vec2 direction, std::vector<RaycastHit2D>& hits) const;
    // How many colliders a ray along `direction` hits, counting no further than `upTo`.
    size_t Count(Vec2 direction, size_t upTo = SIZE_MAX) const;

private:
    friend class PhysicsWorld2D;
    RayFan(PhysicsWorld2D& physics, Vec2 origin, float distance, int layerMask);
    // True while nothing moved, joined or left since the fan was made.
    bool Current() const;
    // hit(...) for the hits along `direction`, until enough() says so.
    template <class Hit, class Enough> void Cast(Vec2 direction, Hit&& hit, Enough&& enough) const;

    PhysicsWorld2D* physics_;
    Vec2 origin_;
    float distance_;
    int layerMask_;
    uint64_t generation_ = 0; // of the collision layer when the fan was made
    // The stretch of the collision layer's sweep order within reach, tested by each ray in place.
    ColliderIndex::Stretch nearby_;
};

} // namespace engine

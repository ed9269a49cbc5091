/*
 * Runs one world's physics step and answers its ray, box and point queries. A step moves the
 * bodies, refreshes the collider index, gathers the overlapping pairs and hands them, ordered by
 * serial, to the trigger contacts. A query refreshes the index first, takes rough candidates from
 * it, keeps those that pass the exact shape test and the layer mask, and sorts what is left. A ray
 * fan keeps one stretch of the index for many rays and falls back on the world's own raycast once
 * the index generation has changed.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PairSort.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// How far an endless cast reaches: well past any field the game has.
constexpr float kEndless = 1e7f;

// The range test must come before the shift: shifting 32 bits by a negative count, or by 32 and
// more, is undefined. Mask 5 lets through layers 0 and 2.
bool InMask(int layerMask, int layer) {
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(layerMask) >> layer) & 1u;
}

// Infinity and NaN become the endless reach, negative lengths become 0. The reach has to be finite
// because infinity times a zero direction component would be NaN.
float Reach(float distance) {
    return std::isfinite(distance) ? std::max(distance, 0.0f) : kEndless;
}

// An object's parts never trigger each other: colliders of one object, or of an object and its descendant.
bool Related(const Transform& a, const Transform& b) {
    // Starts at the object itself, so two colliders on one transform count as related; siblings
    // under a shared parent do not.
    for (const Transform* t = &a; t; t = t->parent())
        if (t == &b) return true;
    for (const Transform* t = b.parent(); t; t = t->parent())
        if (t == &a) return true;
    return false;
}
} // namespace

PhysicsWorld2D::PhysicsWorld2D() {
    // Must come before gravity is read. Gravity is copied, so a later change of the settings does
    // not reach this world.
    PhysicsSettings::Get().EnsureLoaded();
    gravity_ = PhysicsSettings::Get().gravity();
}

void PhysicsWorld2D::Add(Collider2D& collider) {
    index_.Add(collider);
}

void PhysicsWorld2D::Remove(Collider2D& collider) {
    index_.Remove(collider);
    contacts_.Leave(collider);
}

void PhysicsWorld2D::Add(Rigidbody2D& body) {
    // A body already in the list is left alone; a second entry would integrate it twice a step.
    if (body.bodySlot_ != Rigidbody2D::kNotSimulated) return;
    body.bodySlot_ = bodies_.size();
    bodies_.push_back(&body);
}

// The slot is emptied and the list closed up at the next step, so that bodies leaving by the
// hundred cost one pass.
void PhysicsWorld2D::Remove(Rigidbody2D& body) {
    if (body.bodySlot_ == Rigidbody2D::kNotSimulated) return;
    // Erasing here would shift the later bodies and make their stored slots wrong.
    bodies_[body.bodySlot_] = nullptr;
    body.bodySlot_ = Rigidbody2D::kNotSimulated;
    bodiesLeft_ = true;
}

void PhysicsWorld2D::FixedStep(World& world) {
    // Bodies and contacts belong to the level: while its clock is held nothing moves or touches.
    if (world.levelClockHeld()) return;
    const float dt = world.time().deltaTime;
    if (bodiesLeft_) {
        // Must happen before the integration loop, which does not test for null. Bodies behind a
        // gap move down and need new slots: with A, null, C the slot of C goes from 2 to 1, and a
        // stale 2 would make a later Remove write to the wrong place.
        std::erase(bodies_, nullptr);
        for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->bodySlot_ = i;
        bodiesLeft_ = false;
    }
    for (Rigidbody2D* body : bodies_) body->Integrate(gravity_, dt);
    // Comes after the bodies have moved, so that the pairs reflect this step's positions.
    index_.Refresh(true);
    pairs_.clear();
    index_.ForEachCandidatePair([&](uint32_t x, uint32_t y) {
        const IndexedCollider &a = index_.at(x), &b = index_.at(y);
        // Related objects share a root, so comparing roots first saves the walk up the parents for
        // unrelated ones.
        if (!a.shape.Overlaps(b.shape) || (a.root == b.root && Related(*a.transform, *b.transform))) return;
        uint64_t sa = a.serial, sb = b.serial;
        // The lower serial goes first, so a pair looks the same whichever way round the index
        // offers it: 7 with 3 and 3 with 7 both become 3, 7.
        if (sa < sb)
            pairs_.push_back({sa, sb, a.collider, b.collider});
        else
            pairs_.push_back({sb, sa, b.collider, a.collider});
    });
    SortBySerials(pairs_, pairScratch_);
    contacts_.Update(pairs_);
}

void PhysicsWorld2D::SortHits(std::vector<RaycastHit2D>& hits) {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        // Several hits can share a distance, such as 0 for shapes that contain the origin. The
        // serial settles those ties, which std::sort alone would leave in no fixed order.
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->serial() < b.collider->serial();
    });
}

template <class Candidates, class Hit>
void PhysicsWorld2D::CastRay(Vec2 origin, Vec2 direction, float distance, int layerMask,
                             Candidates&& candidates, Hit&& hit) {
    // The shapes measure distance in lengths of the direction, so it must have length 1 for the
    // results to be world distances.
    const Vec2 dir = direction.Normalized();
    const float reach = Reach(distance);
    candidates(SegmentProbe2D(origin, dir, reach), [&](const IndexedCollider& e) {
        auto contact = e.shape.Raycast(origin, dir, reach);
        if (contact && InMask(layerMask, e.collider->gameObject().layer())) hit(e, dir, reach, *contact);
    });
}

RaycastHit2D PhysicsWorld2D::HitRecord(const IndexedCollider& e, Vec2 origin, Vec2 dir, float reach,
                                       const CastContact2D& contact) {
    // A ray has no width, so the hit point serves as the centroid too. A hit at 2.5 on a reach of
    // 10 has fraction 0.25; a reach of 0 gives 0 instead of dividing by it.
    Vec2 point = origin + dir * contact.distance;
    return {
        e.collider, point, contact.normal, point, contact.distance, reach > 0 ? contact.distance / reach : 0};
}

std::vector<RaycastHit2D> PhysicsWorld2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                     int layerMask) {
    index_.Refresh(false);
    std::vector<RaycastHit2D> hits;
    hits.reserve(8);
    CastRay(
        origin, direction, distance, layerMask,
        [&](const SegmentProbe2D& segment, auto&& visit) { index_.ForEachCrossedBy(segment, visit); },
        [&](const IndexedCollider& e, Vec2 dir, float reach, const CastContact2D& contact) {
            hits.push_back(HitRecord(e, origin, dir, reach, contact));
        });
    SortHits(hits);
    return hits;
}

std::vector<RaycastHit2D> PhysicsWorld2D::BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                                     float distance, int layerMask) {
    index_.Refresh(false);
    const Vec2 dir = direction.Normalized();
    const float reach = Reach(distance);
    const Shape2D cast = Shape2D::Box(origin, size, angle);
    Aabb2D start = cast.Bounds();
    Vec2 travel = dir * reach;
    // The box around the start and end bounds covers the whole straight path: bounds from 0 to 1
    // moved by 4 give 0 to 5. It is too generous for slanted casts, which the exact cast then
    // sorts out.
    Aabb2D box = start.Union(
        {start.minX + travel.x, start.minY + travel.y, start.maxX + travel.x, start.maxY + travel.y});
    std::vector<RaycastHit2D> hits;
    index_.ForEachMeeting(box, [&](const IndexedCollider& e) {
        auto contact = cast.BoxCast(dir, reach, e.shape);
        if (!contact || !InMask(layerMask, e.collider->gameObject().layer())) return;
        // The reported point is the target's point nearest to the cast box's centre at the hit,
        // which need not be where the two surfaces touch.
        Vec2 centroid = origin + dir * contact->distance;
        hits.push_back({e.collider, e.shape.ClosestPoint(centroid), contact->normal, centroid,
                        contact->distance, reach > 0 ? contact->distance / reach : 0});
    });
    SortHits(hits);
    return hits;
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAll(Vec2 point, int layerMask) {
    index_.Refresh(false);
    struct Found {
        Collider2D* collider;
        float z;
    };
    std::vector<Found> found;
    // A box of no size at the point finds the candidates; Contains then decides by the real shape.
    index_.ForEachMeeting({point.x, point.y, point.x, point.y}, [&](const IndexedCollider& e) {
        if (e.shape.Contains(point) && InMask(layerMask, e.collider->gameObject().layer()))
            found.push_back({e.collider, e.collider->transform().localToWorld().tz});
    });
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.z != b.z) return a.z < b.z;
        return a.collider->serial() < b.collider->serial();
    });
    std::vector<Collider2D*> out;
    out.reserve(found.size());
    for (const Found& f : found) out.push_back(f.collider);
    return out;
}

RayFan PhysicsWorld2D::MakeRayFan(Vec2 origin, float distance, int layerMask) {
    return RayFan(*this, origin, distance, layerMask);
}

RayFan::RayFan(PhysicsWorld2D& physics, Vec2 origin, float distance, int layerMask)
    : physics_(&physics), origin_(origin), distance_(distance), layerMask_(layerMask) {
    ColliderIndex& index = physics.index_;
    // The refresh comes before the generation and the stretch are read, so that both describe the
    // same state of the index.
    index.Refresh(false);
    generation_ = index.generation();
    const float reach = Reach(distance);
    // The square covers every direction a ray may take: origin (2, 3) with reach 5 gives x from -3
    // to 7 and y from -2 to 8.
    nearby_ = index.StretchMeeting({origin.x - reach, origin.y - reach, origin.x + reach, origin.y + reach});
}

bool RayFan::Current() const {
    ColliderIndex& index = physics_->index_;
    // Without this refresh, changes made since the last one would not yet show in the generation.
    // After a mismatch the stored stretch must not be used.
    index.Refresh(false);
    return index.generation() == generation_;
}

template <class Hit, class Enough> void RayFan::Cast(Vec2 direction, Hit&& hit, Enough&& enough) const {
    const ColliderIndex& index = physics_->index_;
    physics_->CastRay(
        origin_, direction, distance_, layerMask_,
        [&](const SegmentProbe2D& segment, auto&& visit) {
            index.ForEachCrossedIn(nearby_, segment, visit, enough);
        },
        hit);
}

std::vector<RaycastHit2D> RayFan::RaycastAll(Vec2 direction) const {
    std::vector<RaycastHit2D> hits;
    RaycastAll(direction, hits);
    return hits;
}

void RayFan::RaycastAll(Vec2 direction, std::vector<RaycastHit2D>& hits) const {
    hits.clear();
    if (!Current()) {
        hits = physics_->RaycastAll(origin_, direction, distance_, layerMask_);
        return;
    }
    Cast(
        direction,
        [&](const IndexedCollider& e, Vec2 dir, float reach, const CastContact2D& contact) {
            hits.push_back(PhysicsWorld2D::HitRecord(e, origin_, dir, reach, contact));
        },
        [] { return false; });
    // The stretch is walked in the index's sweep order, so the hits still need sorting by
    // distance.
    PhysicsWorld2D::SortHits(hits);
}

size_t RayFan::Count(Vec2 direction, size_t upTo) const {
    if (!Current())
        return std::min(physics_->RaycastAll(origin_, direction, distance_, layerMask_).size(), upTo);
    size_t count = 0;
    // Counting needs no records and no sorting. The second callback reads the running count, which
    // lets the search end early once the limit is reached.
    Cast(
        direction, [&](const IndexedCollider&, Vec2, float, const CastContact2D&) { ++count; },
        [&] { return count >= upTo; });
    return count;
}

} // namespace engine

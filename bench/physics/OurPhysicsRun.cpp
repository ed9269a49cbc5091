/*
 * Runs the workload on the engine's own physics, through real game objects and components. The
 * constructor places the objects and keeps the transforms of those that move; Step writes the new
 * positions, runs one world frame and then the queries, leaving its results in counts and calls.
 * MoveThenRay times a different pattern, a ray cast straight after each single move. Both match
 * transforms to workload entries by index, so the order must not change after construction.
 */
#include "OurPhysicsRun.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <chrono>

namespace bench {

namespace {
// Shared by every ContactCounter in the process; Step zeroes it before the frame and copies it to
// calls afterwards, so calls covers one step only.
long gContactCalls = 0;

// Stands in for the zombie's mover and the bullet, which both listen to their contacts.
class ContactCounter final : public engine::Behaviour {
public:
    void OnTriggerEnter2D(engine::Collider2D&) override { ++gContactCalls; }
    void OnTriggerStay2D(engine::Collider2D&) override { ++gContactCalls; }
    void OnTriggerExit2D(engine::Collider2D&) override { ++gContactCalls; }
};

engine::GameObject* Place(engine::World& world, const char* name, const char* layer, engine::Vec2 at,
                          engine::Transform* parent = nullptr) {
    engine::GameObject* o = world.CreateObject(name, parent);
    o->SetLayer(engine::LayerMask::NameToLayer(layer));
    o->transform().SetPosition({at.x, at.y, 0});
    return o;
}

// Returns the new collider so that the caller can set its radius or size in the same statement.
template <class C> C* Trigger(engine::GameObject* o) {
    C* c = o->AddComponent<C>();
    c->isTrigger = true;
    return c;
}
} // namespace

OurPhysicsRun::OurPhysicsRun(const Workload& w) {
    for (const auto& z : w.zombies) {
        engine::GameObject* zombie = Place(world_, "Zombie", "Zombies", z.position);
        Trigger<engine::CircleCollider2D>(zombie)->radius = Workload::kZombieRadius;
        zombie->AddComponent<ContactCounter>();
        // The hit box is a child with its own layer, and it carries no ContactCounter. Step sets
        // only the parent's position.
        engine::GameObject* hit =
            Place(world_, "Hit", "ZombieHit", z.position + Workload::kHitOffset, &zombie->transform());
        Trigger<engine::BoxCollider2D>(hit)->size = Workload::kHitSize;
        zombies_.push_back(&zombie->transform());
    }
    for (const auto& b : w.bullets) {
        engine::GameObject* bullet = Place(world_, "Bullet", "Bullets", b.position);
        Trigger<engine::BoxCollider2D>(bullet)->size = Workload::kBulletSize;
        bullet->AddComponent<ContactCounter>();
        bullets_.push_back(&bullet->transform());
    }
    // Blockers are not made triggers, and their transforms are not kept because they never move.
    for (engine::Vec2 at : w.blockers)
        Place(world_, "Blocker", "Blockers", at)->AddComponent<engine::BoxCollider2D>()->size =
            Workload::kBlockerSize;
    rayMask_ = engine::LayerMask::GetMask({"Zombies", "Blockers"});
}

double OurPhysicsRun::Step(const Workload& w) {
    // Fetched before the clock starts, so the lookup is not timed.
    auto& physics = world_.RequireSystem<engine::PhysicsWorld2D>();
    gContactCalls = 0;
    auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < zombies_.size(); ++i) zombies_[i]->SetPosition({w.zombies[i].position, 0});
    for (size_t i = 0; i < bullets_.size(); ++i) bullets_[i]->SetPosition({w.bullets[i].position, 0});
    // The frame lasts exactly one fixed time step, the same length the Box2D run advances by.
    world_.Frame(engine::Time::kFixedDeltaTime);
    long rayHits = 0, pointHits = 0;
    for (const auto& ray : w.rays)
        rayHits += static_cast<long>(
            physics.RaycastAll(ray.origin, ray.direction, Workload::kRayLength, rayMask_).size());
    for (engine::Vec2 p : w.points)
        pointHits += static_cast<long>(physics.OverlapPointAll(p, engine::LayerMask::kEverything).size());
    auto end = std::chrono::steady_clock::now();
    counts = {static_cast<long>(physics.contactCount()), rayHits, pointHits};
    calls = gContactCalls;
    return std::chrono::duration<double, std::micro>(end - start).count();
}

// Moves up to 200 zombies half a unit right of their workload positions and casts from each new
// place at once, with no frame between, so a query always follows a fresh change. With 500 zombies
// n is 200, with 50 it is 50. The workload needs at least one zombie and n rays. The result is the
// mean time per move and ray; counts and calls keep their values from the last Step.
double OurPhysicsRun::MoveThenRay(const Workload& w) {
    auto& physics = world_.RequireSystem<engine::PhysicsWorld2D>();
    const size_t n = std::min<size_t>(200, zombies_.size());
    auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < n; ++i) {
        engine::Vec2 at = w.zombies[i].position + engine::Vec2{0.5f, 0};
        zombies_[i]->SetPosition({at, 0});
        physics.RaycastAll(at, w.rays[i].direction, Workload::kRayLength, rayMask_);
    }
    auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count() / static_cast<double>(n);
}

} // namespace bench

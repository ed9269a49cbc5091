/*
 * Builds a Box2D world from a workload once, then times one step of it at a time. Step moves the
 * bodies to the workload's current positions, advances the world, counts the touching contacts and
 * runs the ray and point queries, all inside the timed span. The body lists follow the workload's
 * order, so Step needs a workload with its zombies and bullets in the order the constructor saw.
 */
#include "Box2DRun.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSettings.h"

#include <algorithm>
#include <chrono>

namespace bench {

namespace {
struct Hit {
    b2Fixture* fixture;
    float fraction;
    b2Vec2 point, normal;
};

class AllHits final : public b2RayCastCallback {
public:
    explicit AllHits(uint16_t mask) : mask_(mask) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        // Returning -1 makes Box2D skip this fixture and go on, while the 1 below keeps the ray at
        // full length; returning the fraction would clip it and lose the hits farther away.
        if (!(f->GetFilterData().categoryBits & mask_)) return -1;
        hits.push_back({f, fraction, point, normal});
        return 1;
    }
    std::vector<Hit> hits;

private:
    uint16_t mask_;
};

class AtPoint final : public b2QueryCallback {
public:
    explicit AtPoint(b2Vec2 p) : point_(p) {}
    bool ReportFixture(b2Fixture* f) override {
        // The query reports fixtures whose broad-phase boxes overlap, and those are larger than
        // the shapes, so the exact test decides.
        if (f->TestPoint(point_)) found.push_back(f);
        return true;
    }
    std::vector<b2Fixture*> found;

private:
    b2Vec2 point_;
};

class CountEvents final : public b2ContactListener {
public:
    explicit CountEvents(long& events) : events_(events) {}
    // Counts two because both objects of a pair would get a call: a pair that meets and parts adds
    // 4 in all.
    void BeginContact(b2Contact*) override { events_ += 2; }
    void EndContact(b2Contact*) override { events_ += 2; }

private:
    long& events_;
};

uint16_t Category(const char* layer) {
    // Layer n becomes bit n, so layer 3 gives 8; Box2D's filter has 16 bits, so layers must lie in
    // 0 to 15.
    return static_cast<uint16_t>(1u << engine::LayerMask::NameToLayer(layer));
}

uint16_t Touches(const char* layer) {
    int self = engine::LayerMask::NameToLayer(layer);
    uint16_t mask = 0;
    for (int other = 0; other < 16; ++other)
        if (engine::PhysicsSettings::Get().LayersTouch(self, other))
            mask = static_cast<uint16_t>(mask | (1u << other));
    return mask;
}
} // namespace

b2Body* Box2DRun::AddBody(b2BodyType type, engine::Vec2 at) {
    b2BodyDef def;
    def.type = type;
    def.position = Metres(at);
    def.gravityScale = 0;
    // A sleeping body's contacts are not refreshed, and SetTransform does not wake it, so sleep is
    // off.
    def.allowSleep = false;
    return world_->CreateBody(&def);
}

void Box2DRun::AddFixture(b2Body* body, const b2Shape& shape, const char* layer, bool sensor) {
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = sensor;
    def.filter.categoryBits = Category(layer);
    def.filter.maskBits = Touches(layer);
    // Box2D copies the shape here, which is why callers can pass one from their stack.
    body->CreateFixture(&def);
}

Box2DRun::Box2DRun(const Workload& w) : world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
    listener_ = std::make_unique<CountEvents>(events_);
    // The world keeps a bare pointer to the listener. The listener_ member is declared before
    // world_, so it is destroyed after it.
    world_->SetContactListener(listener_.get());
    for (const auto& z : w.zombies) {
        b2Body* body = AddBody(b2_dynamicBody, z.position);
        b2CircleShape circle;
        circle.m_radius = Workload::kZombieRadius * kScale;
        AddFixture(body, circle, "Zombies", true);
        b2PolygonShape hit;
        // SetAsBox takes half sizes, hence the 0.5. The box sits on the zombie's own body, so one
        // SetTransform moves both fixtures and they never collide with each other.
        hit.SetAsBox(Workload::kHitSize.x * 0.5f * kScale, Workload::kHitSize.y * 0.5f * kScale,
                     Metres(Workload::kHitOffset), 0);
        AddFixture(body, hit, "ZombieHit", true);
        zombies_.push_back(body);
    }
    for (const auto& b : w.bullets) {
        b2Body* body = AddBody(b2_dynamicBody, b.position);
        b2PolygonShape box;
        box.SetAsBox(Workload::kBulletSize.x * 0.5f * kScale, Workload::kBulletSize.y * 0.5f * kScale);
        AddFixture(body, box, "Bullets", true);
        bullets_.push_back(body);
    }
    for (engine::Vec2 at : w.blockers) {
        b2PolygonShape box;
        box.SetAsBox(Workload::kBlockerSize.x * 0.5f * kScale, Workload::kBlockerSize.y * 0.5f * kScale);
        AddFixture(AddBody(b2_staticBody, at), box, "Blockers", false);
    }
    rayMask_ = static_cast<uint16_t>(Category("Zombies") | Category("Blockers"));
}

double Box2DRun::Step(const Workload& w) {
    auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < zombies_.size(); ++i) zombies_[i]->SetTransform(Metres(w.zombies[i].position), 0);
    for (size_t i = 0; i < bullets_.size(); ++i) bullets_[i]->SetTransform(Metres(w.bullets[i].position), 0);
    world_->Step(engine::Time::kFixedDeltaTime, 8, 3);
    long touching = 0;
    // The list also holds pairs whose bounding boxes overlap without the shapes meeting, so only
    // touching ones count.
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext())
        if (c->IsTouching()) ++touching;
    long rayHits = 0, pointHits = 0;
    for (const auto& ray : w.rays) {
        AllHits hits(rayMask_);
        b2Vec2 from = Metres(ray.origin);
        world_->RayCast(&hits, from, from + Metres(ray.direction * Workload::kRayLength));
        // Box2D reports ray hits in no fixed order; sorting by fraction puts the nearest first,
        // and its cost is part of the time.
        std::sort(hits.hits.begin(), hits.hits.end(),
                  [](const Hit& a, const Hit& b) { return a.fraction < b.fraction; });
        rayHits += static_cast<long>(hits.hits.size());
    }
    for (engine::Vec2 p : w.points) {
        b2Vec2 at = Metres(p);
        AtPoint query(at);
        b2AABB box;
        box.lowerBound = at;
        box.upperBound = at;
        world_->QueryAABB(&query, box);
        pointHits += static_cast<long>(query.found.size());
    }
    auto end = std::chrono::steady_clock::now();
    counts = {touching, rayHits, pointHits};
    return std::chrono::duration<double, std::micro>(end - start).count();
}

} // namespace bench

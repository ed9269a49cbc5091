#pragma once

#include "OurPhysicsRun.h"
#include "Workload.h"

#include <box2d/box2d.h>
#include <memory>
#include <vector>

namespace bench {

// The same workload on Box2D: sensor fixtures on non-sleeping dynamic bodies without gravity,
// moved with SetTransform, contacts read back every step, its ray casts collecting every hit
// and sorting them, and AABB queries tested against the point. Box2D works in metres, so the
// field is scaled down by 100.
class Box2DRun {
public:
    explicit Box2DRun(const Workload& w);
    double Step(const Workload& w);
    RunCounts counts;

private:
    static constexpr float kScale = 0.01f;
    static b2Vec2 Metres(engine::Vec2 v) { return {v.x * kScale, v.y * kScale}; }
    b2Body* AddBody(b2BodyType type, engine::Vec2 at);
    static void AddFixture(b2Body* body, const b2Shape& shape, const char* layer, bool sensor);

    long events_ = 0; // begin and end calls, as our layer would deliver them
    std::unique_ptr<b2ContactListener> listener_;
    std::unique_ptr<b2World> world_;
    std::vector<b2Body*> zombies_, bullets_;
    uint16_t rayMask_ = 0;
};

} // namespace bench

/*
 * A spawner copies its template on a repeating timer, and a walker moves its object along x until
 * a delayed call destroys it. The two never refer to each other: the spawner limits the crowd by
 * counting tagged objects in the world.
 */
#include "app/demo/DemoSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

#include <cstdio>

using holdout::DemoSpawner;
using holdout::DemoWalker;

HOLDOUT_REFLECT(DemoSpawner) {
    type.Field("Template", &DemoSpawner::Template)
        .Field("Interval", &DemoSpawner::Interval)
        .Field("Area", &DemoSpawner::Area)
        .Field("MaxAlive", &DemoSpawner::MaxAlive)
        .Op("Spawn", &DemoSpawner::Spawn);
}

HOLDOUT_REFLECT(DemoWalker) {
    type.Field("Speed", &DemoWalker::Speed)
        .Field("Lifetime", &DemoWalker::Lifetime)
        .Op("Retire", &DemoWalker::Retire);
}

namespace holdout {

void DemoSpawner::Start() {
    InvokeRepeating("Spawn", Interval, Interval);
}

void DemoSpawner::Spawn() {
    if (!Template) return;
    // Anything sharing the template's tag takes up a place. At the limit this turn is skipped, and
    // the timer tries again after Interval.
    if (static_cast<int>(world().CountWithTag(Template->tag())) >= MaxAlive) return;
    auto& random = world().random();
    // Area holds half extents: {400, 100} covers 800 by 200 units centred on the spawner.
    engine::Vec3 at =
        transform().position() + engine::Vec3{random.Range(-Area.x, Area.x), random.Range(-Area.y, Area.y)};
    engine::GameObject* copy = world().Instantiate(*Template, at, 0);
    // The counter never goes down, so a retired copy's number is not used again.
    copy->SetName(Template->name() + " " + std::to_string(++spawned_));
    std::printf("t=%6.2fs  %s appears at (%.0f, %.0f)\n", world().time().time, copy->name().c_str(), at.x,
                at.y);
}

void DemoWalker::Start() {
    Invoke("Retire", Lifetime);
}

void DemoWalker::Update() {
    engine::Vec3 p = transform().position();
    // Scaled by frame time: 60 units a second for 4 seconds covers about 240 units.
    p.x += Speed * world().time().deltaTime;
    transform().SetPosition(p);
}

void DemoWalker::Retire() {
    engine::Vec3 p = transform().position();
    std::printf("t=%6.2fs  %s leaves at (%.0f, %.0f)\n", world().time().time, gameObject().name().c_str(),
                p.x, p.y);
    world().Destroy(&gameObject());
}

} // namespace holdout

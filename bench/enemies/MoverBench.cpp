// A big wave's 500 walkers crossing a field with 100 blockers towards one hero at 60 frames a
// second, scheduled by the level's manager: the mean cost of one whole frame (rays, walking and
// the trigger contacts that push them apart).
#include "../Measure.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/enemies/MovingAvoidObject.h"
#include "game/presentation/UpdateManager.h"

namespace {

constexpr int kWalkers = 500;
constexpr int kBlockers = 100;
constexpr float kFrame = 1.0f / 60;
constexpr int kWarmFrames = 60;
constexpr int kFrames = 600;

// Creates the object inactive, so that the caller can still add components and set their fields
// before SetActive(true) starts it. Walkers and blockers get the same 40 by 40 box; the layer and
// the trigger flag are what set their bodies apart.
engine::GameObject& Body(engine::World& world, const char* name, const char* layer, engine::Vec3 at,
                         bool trigger) {
    engine::GameObject* o = world.CreateObject(name, nullptr, false);
    o->SetLayer(engine::LayerMask::NameToLayer(layer));
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->size = {40, 40};
    box->isTrigger = trigger;
    return *o;
}

} // namespace

int main() {
    engine::Log::SetQuiet(true);
    engine::PhysicsSettings::Get().LoadFromData();
    engine::World world;
    world.CreateObject("Scheduler")->AddComponent<holdout::UpdateManager>();
    world.CreateObject("Hero1Obj")->transform().SetPosition({2800, -220, 0});
    for (int i = 0; i < kBlockers; ++i) {
        // Twenty columns 120 apart and five rows 55 apart, between the walkers and the hero: i =
        // 47 is column 7, row 2, at (1040, -210).
        engine::Vec3 at{static_cast<float>(200 + (i % 20) * 120), static_cast<float>(-320 + (i / 20) * 55),
                        0};
        Body(world, "Blocker", "Blockers", at, false).SetActive(true);
    }
    for (int i = 0; i < kWalkers; ++i) {
        // Twenty-five columns 40 apart and twenty rows only 12 apart, so the 40-high boxes of
        // neighbouring rows overlap from the start: i = 499 is column 24, row 19, at (-140, -112).
        engine::Vec3 at{static_cast<float>(-1100 + (i % 25) * 40), static_cast<float>(-340 + (i / 25) * 12),
                        0};
        engine::GameObject& walker = Body(world, "Zombie", "Zombies", at, true);
        auto* mover = walker.AddComponent<holdout::MovingAvoidObject>();
        mover->Colliders = {"Zombies", "Blockers"};
        mover->moveSpeed = 2;
        walker.SetActive(true);
    }
    // One second of frames runs untimed, which keeps the cost of starting 500 walkers out of the
    // mean.
    for (int i = 0; i < kWarmFrames; ++i) world.Frame(kFrame);
    double total = bench::Micros([&] {
        for (int i = 0; i < kFrames; ++i) world.Frame(kFrame);
    });
    bench::Print("enemies.walkers_frame_us_500", total / kFrames);
    return 0;
}

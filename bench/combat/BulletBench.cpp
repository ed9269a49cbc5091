// A heavy fire fight: three bullets leave a line 500 units before the zombies every frame
// (several heroes and turrets firing at once) into a field of 300 zombies' hit boxes, at 60 frames
// a second under the level's scheduler. Prints the mean cost of one whole frame (flight, contacts,
// hits and the end of the bullets) and how many bullets were in flight on average.
#include "../Measure.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/enemies/ZombieScr.h"
#include "game/heroes/BulletScr.h"
#include "game/presentation/UpdateManager.h"

namespace {

constexpr int kZombies = 300;
constexpr int kBulletsPerFrame = 3;
constexpr float kFrame = 1.0f / 60;
constexpr int kWarmFrames = 120;
constexpr int kFrames = 600;

engine::GameObject& Box(engine::World& world, const char* name, engine::Transform* parent, const char* layer,
                        engine::Vec2 size) {
    engine::GameObject* o = world.CreateObject(name, parent, false);
    o->SetLayer(engine::LayerMask::NameToLayer(layer));
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->size = size;
    box->isTrigger = true;
    return *o;
}

// Zombies that stand and soak up hits: no set-up runs, so they neither walk nor die.
void PlaceZombies(engine::World& world) {
    for (int i = 0; i < kZombies; ++i) {
        engine::GameObject* zombie = world.CreateObject("Zombie", nullptr, false);
        zombie->SetTag("Zombies");
        zombie->transform().SetPosition(
            {static_cast<float>(500 + (i % 30) * 70), static_cast<float>(-340 + (i / 30) * 25), 0});
        auto* brain = zombie->AddComponent<holdout::ZombieScr>();
        brain->Hp = 1e9f;
        brain->SetEnabled(false);
        Box(world, "Hit", &zombie->transform(), "ZombieHit", {40, 40}).SetActive(true);
        zombie->SetActive(true);
    }
}

void Fire(engine::World& world, int frame) {
    for (int k = 0; k < kBulletsPerFrame; ++k) {
        engine::GameObject& bullet = Box(world, "Bullet", nullptr, "Bullets", {20, 6});
        const float y = static_cast<float>(-345 + ((frame * kBulletsPerFrame + k) * 37) % 250);
        bullet.transform().SetPosition({0, y, 0});
        bullet.AddComponent<holdout::BulletScr>();
        bullet.SetActive(true);
    }
}

} // namespace

int main() {
    engine::Log::SetQuiet(true);
    engine::PhysicsSettings::Get().LoadFromData();
    engine::World world;
    world.CreateObject("Scheduler")->AddComponent<holdout::UpdateManager>();
    PlaceZombies(world);
    int frame = 0;
    for (; frame < kWarmFrames; ++frame) {
        Fire(world, frame);
        world.Frame(kFrame);
    }
    double inFlight = 0;
    double total = 0;
    for (int i = 0; i < kFrames; ++i, ++frame) {
        total += bench::Micros([&] {
            Fire(world, frame);
            world.Frame(kFrame);
        });
        inFlight += static_cast<double>(world.CountWithName("Bullet"));
    }
    bench::Print("combat.bullets_frame_us", total / kFrames);
    bench::Print("combat.bullets_in_flight", inFlight / kFrames);
    return 0;
}

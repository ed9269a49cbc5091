// A big wave of 300 zombies packed at the left edge walking at four heroes at 60 frames a second, in a level
// with the controller (which lists the zombies every frame), the scheduler and the animation optimiser: the
// mean cost of one whole frame (target choice, crowd checks, walkers, contacts and skeletons).
#include "../Measure.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/enemies/MovingAvoidObject.h"
#include "game/enemies/ZombieScr.h"
#include "game/heroes/HeroScr.h"
#include "game/presentation/SkeletonOptimize.h"
#include "game/presentation/UpdateManager.h"
#include "game/shell/GeneralScr.h"

#include <optional>
#include <string>

namespace {

constexpr int kZombies = 300;
constexpr int kHeroes = 4;
constexpr float kFrame = 1.0f / 60;
constexpr int kWarmFrames = 60;
constexpr int kFrames = 300;

engine::GameObject& Zombie(engine::World& world, engine::Vec3 at) {
    engine::GameObject* o = world.CreateObject("Zombie", nullptr, false);
    o->SetTag("Zombies");
    o->SetLayer(engine::LayerMask::NameToLayer("Zombies"));
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->size = {20, 20}; // spaced so that the wave starts apart
    box->isTrigger = true;
    auto* skeleton = o->AddComponent<engine::SkeletonAnimation>();
    skeleton->skeletonData = engine::AssetRegistry::Get().LoadAs<engine::SkeletonData>("Zombie");
    skeleton->animationName = "Idle";
    auto* zombie = o->AddComponent<holdout::ZombieScr>();
    zombie->IdleAnim = "Idle";
    zombie->WalkAnim = "Walk";
    zombie->AttackAnim = "Attack";
    zombie->ShootAnim = "Hit";
    o->AddComponent<holdout::MovingAvoidObject>()->Colliders = {"Zombies", "Blockers"};
    return *o;
}

// The controller lists the zombies only in a level, which it knows by the scene's name.
class BenchLevel : public engine::SceneBuilder {
public:
    std::optional<std::string> BuildScene(engine::World& world, const std::string&) override {
        world.CreateObject("GeneralObj")->AddComponent<holdout::GeneralScr>()->isSound = false;
        world.CreateObject("Scheduler")->AddComponent<holdout::UpdateManager>();
        world.CreateObject("SkeletonOptimizerObj")->AddComponent<holdout::SkeletonOptimize>();
        // The heroes stand still: only their health and flags matter to the zombies.
        for (int i = 0; i < kHeroes; ++i) {
            engine::GameObject* hero = world.CreateObject("Hero" + std::to_string(i + 1) + "Obj");
            hero->SetTag("Heroes");
            hero->transform().SetPosition({static_cast<float>(1500 + i * 100), -150.0f - i * 50, 0});
            hero->AddComponent<holdout::HeroScr>()->SetEnabled(false);
        }
        return std::nullopt;
    }
};

} // namespace

int main() {
    engine::Log::SetQuiet(true);
    engine::PhysicsSettings::Get().LoadFromData();
    engine::World world;
    BenchLevel level;
    world.SetSceneBuilder(&level);
    if (auto error = world.LoadSceneNow("Bench_Game_level")) return 1;
    for (int i = 0; i < kZombies; ++i) {
        engine::Vec3 at{static_cast<float>(-1100 + (i % 30) * 45), static_cast<float>(-340 + (i / 30) * 24),
                        0};
        Zombie(world, at).SetActive(true);
    }
    for (int i = 0; i < kWarmFrames; ++i) world.Frame(kFrame);
    double total = bench::Micros([&] {
        for (int i = 0; i < kFrames; ++i) world.Frame(kFrame);
    });
    bench::Print("enemies.zombies_frame_us_300", total / kFrames);
    return 0;
}

// A big wave's 500 zombies animated through the optimiser at 60 frames a second: the mean cost of
// one whole frame over several of its periods (each 2 s for 500 skeletons, spread in slices).
#include "../Measure.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/presentation/SkeletonOptimize.h"

#include <cstdio>
#include <exception>

namespace {

constexpr int kZombies = 500;
constexpr float kFrame = 1.0f / 60;
constexpr int kWarmFrames = 600;
constexpr int kFrames = 1200; // ten periods

} // namespace

int main() {
    engine::Log::SetQuiet(true);
    engine::World world;
    engine::Asset<engine::SkeletonData> zombie;
    try {
        zombie = engine::AssetRegistry::Get().LoadAs<engine::SkeletonData>("Zombie");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    auto* optimiser = world.CreateObject("SkeletonOptimizerObj")->AddComponent<holdout::SkeletonOptimize>();
    long attacks = 0;
    for (int i = 0; i < kZombies; ++i) {
        engine::GameObject* o = world.CreateObject("Zombie", nullptr, false);
        o->transform().SetPosition({static_cast<float>(i * 4), static_cast<float>(-100 - i % 250), 0});
        auto* a = o->AddComponent<engine::SkeletonAnimation>();
        a->skeletonData = zombie;
        a->animationName = i % 2 ? "Walk" : "Attack";
        o->SetActive(true);
        a->state().AddEventHandler([&attacks](engine::TrackEntry&, const engine::Event&) { ++attacks; });
        optimiser->AddSkeletonObject(o);
    }
    for (int i = 0; i < kWarmFrames; ++i) world.Frame(kFrame);
    double total = bench::Micros([&] {
        for (int i = 0; i < kFrames; ++i) world.Frame(kFrame);
    });
    bench::Print("anim.optimizer_us_500", total / kFrames);
    return 0;
}

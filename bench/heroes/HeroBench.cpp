// Four heroes among a big wave's 500 zombies: the mean cost of one frame of the heroes' own
// routine (slow-down count, sight, drop-box search, steering, bounds, animation state), with the
// zombies standing still so only the heroes' work is measured.
#include "../Measure.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/heroes/HeroScr.h"
#include "game/shell/GeneralScr.h"
#include "game/toolkit/UniScrs.h"

namespace {

constexpr int kHeroes = 4;
constexpr int kZombies = 500;
constexpr float kFrame = 1.0f / 60;
constexpr int kWarmFrames = 60;
constexpr int kFrames = 600;

} // namespace

int main() {
    engine::Log::SetQuiet(true);
    engine::World world;
    auto* general = world.CreateObject("GeneralObj")->AddComponent<holdout::GeneralScr>();
    general->isSound = false;
    auto look = engine::AssetRegistry::Get().LoadAs<engine::SkeletonData>("Hero");
    for (int i = 0; i < kHeroes; ++i) {
        engine::GameObject* hero = world.CreateObject("Hero" + std::to_string(i + 1) + "Obj", nullptr, false);
        hero->SetTag("Heroes");
        hero->transform().SetPosition({static_cast<float>(600 + i * 40), -230, 0});
        auto* figure = hero->AddComponent<engine::SkeletonAnimation>();
        figure->skeletonData = look;
        figure->animationName = "Stand";
        hero->AddComponent<holdout::HeroScr>()->PlayerNumber = i + 1;
        hero->SetActive(true);
    }
    // Behind the heroes, so none is ever in sight and no shot is fired.
    for (int i = 0; i < kZombies; ++i) {
        engine::GameObject* zombie = world.CreateObject("Zombie");
        zombie->SetTag("Zombies");
        zombie->transform().SetPosition(
            {static_cast<float>(-1100 + (i % 25) * 40), static_cast<float>(-340 + (i / 25) * 12), 0});
    }
    // The controller rebuilds this list only in a level scene; here it is made once.
    general->FindedZombies = holdout::UniScrs::FindTransformsWithTag("Zombies");
    for (int i = 0; i < kWarmFrames; ++i) world.Frame(kFrame);
    double total = bench::Micros([&] {
        for (int i = 0; i < kFrames; ++i) world.Frame(kFrame);
    });
    bench::Print("heroes.four_heroes_frame_us_500_zombies", total / kFrames);
    return 0;
}

// One frame of game logic, collision and animation with nothing drawn, on the first level as a
// player meets it: hero 1 and its three partners shooting into a crowd of zombies that walk and
// attack, 200 bullets in flight and 20 placed items. Zombies, heroes and items are made too tough
// to fall, and the bullets are topped up, so the crowd stays the same while it is measured; the
// wave manager is removed so that it neither adds zombies nor ends the level.
#include "../Measure.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/SceneFiles.h"
#include "engine/data/TemplateStore.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/RenderSystem.h"
#include "game/enemies/ZombieScr.h"
#include "game/heroes/HeroScr.h"
#include "game/heroes/ItemScr.h"
#include "game/shell/GeneralScr.h"

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr size_t kBullets = 200;
constexpr int kItems = 20;
constexpr int kWarmFrames = 120;
constexpr int kFrames = 300;
constexpr float kTough = 1e9f;
const char* const kZombieKinds[] = {"ZombieWalker", "ZombieRunner", "ZombieBig"};
const char* const kItemKinds[] = {"Barricade0", "Barricade1", "Barricade2", "Turret", "Factory"};

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_game: %s\n", what.c_str());
    std::exit(1);
}

float Spread(engine::World& world, float low, float high) {
    return world.random().Range(low, high);
}

class Battle {
public:
    explicit Battle(int zombies) {
        world_.SetSceneBuilder(&scenes_);
        world_.RequireSystem<engine::RenderSystem>().SetDrawing(false);
        world_.SetSceneList(engine::SceneFiles::ReadSceneList());
        // The level is prepared by the controller the menu brings along.
        if (auto error = world_.LoadSceneNow("Main_level")) Fail(*error);
        world_.Frame(0);
        if (auto error = world_.LoadSceneNow("Game_level1")) Fail(*error);
        world_.Frame(kFrame);
        if (engine::GameObject* manager = world_.Find("GameManager")) world_.Destroy(manager);
        for (int i = 0; i < kItems; ++i)
            Place(kItemKinds[i % 5], {Spread(world_, 200, 1400), Spread(world_, -340, -110), 0});
        for (int i = 0; i < zombies; ++i) {
            float side = i % 2 ? Spread(world_, -1100, 300) : Spread(world_, 1100, 3000);
            auto* zombie = Place(kZombieKinds[i % 3], {side, Spread(world_, -345, -105), 0});
            if (auto* scr = zombie->GetComponent<holdout::ZombieScr>()) scr->MaxHp = kTough;
        }
        world_.Frame(kFrame);
    }

    void Frame() {
        KeepEveryoneStanding();
        TopUpBullets();
        world_.Frame(kFrame);
    }

private:
    engine::GameObject* Place(const char* kind, engine::Vec3 at, float rotation = 0) {
        engine::GameObject& original = engine::TemplateStore::Get().Load(kind);
        return world_.Instantiate(original, at, rotation);
    }

    void KeepEveryoneStanding() {
        for (engine::GameObject* hero : world_.FindGameObjectsWithTag("Heroes"))
            if (auto* scr = hero->GetComponent<holdout::HeroScr>()) {
                scr->MaxHp = kTough;
                scr->Hp = kTough;
                scr->isHeroShooting = true;
            }
        for (engine::GameObject* item : world_.FindGameObjectsWithTag("Items"))
            if (auto* scr = item->GetComponent<holdout::ItemScr>()) scr->Hp = kTough;
    }

    // Bullets die on their first zombie or after 3 s; new ones fly from the heroes' line.
    void TopUpBullets() {
        std::erase_if(bullets_,
                      [](const engine::Ref<engine::GameObject>& b) { return !b || b->destroyQueued(); });
        while (bullets_.size() < kBullets) {
            bool right = world_.random().Range(0, 2) == 1;
            bullets_.emplace_back(Place("Bullet", {Spread(world_, 300, 1000), Spread(world_, -330, -120), 0},
                                        right ? 0.0f : 180.0f));
        }
    }

    engine::SceneFiles scenes_;
    engine::World world_;
    // The bench's own bullets, on top of those the heroes fire.
    std::vector<engine::Ref<engine::GameObject>> bullets_;
};

double MeanFrameMicros(int zombies) {
    Battle battle(zombies);
    for (int i = 0; i < kWarmFrames; ++i) battle.Frame();
    return bench::Micros([&] {
               for (int i = 0; i < kFrames; ++i) battle.Frame();
           }) /
           kFrames;
}

double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace

int main() {
    engine::Log::SetQuiet(true);
    engine::PhysicsSettings::Get().LoadFromData();
    bench::Print("game.frame_us_500", MeanFrameMicros(500));
    bench::Print("game.frame_us_2000", MeanFrameMicros(2000));
    bench::Print("game.peak_rss_mb_2000", PeakRssMegabytes());
    return 0;
}

// How long a scene load takes as a player meets it: the menu, then every level of the list from
// the menu, the first time (nothing of the level read yet) and again after the others, a restart of
// a level, and the way back to the menu. Each load is the whole step a frame spends on it: the new
// scene built, the old one destroyed, the new one woken and what it no longer needs let go.
#include "../Measure.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/SceneFiles.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/RenderSystem.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_scene_load: %s\n", what.c_str());
    std::exit(1);
}

class Loader {
public:
    Loader() {
        world_.SetSceneBuilder(&scenes_);
        world_.RequireSystem<engine::RenderSystem>().SetDrawing(false);
        world_.SetSceneList(engine::SceneFiles::ReadSceneList());
    }
    std::vector<std::string> Levels() const {
        std::vector<std::string> levels;
        for (const std::string& name : world_.sceneList())
            if (name.find("Game_level") != std::string::npos) levels.push_back(name);
        return levels;
    }
    // Milliseconds to load the scene, with a frame after it so that its objects start.
    double Load(const std::string& scene) {
        double micros = bench::Micros([&] {
            if (auto error = world_.LoadSceneNow(scene)) Fail(*error);
        });
        world_.Frame(1.0f / 60);
        return micros / 1000;
    }

private:
    engine::SceneFiles scenes_;
    engine::World world_;
};

double Mean(const std::vector<double>& samples) {
    double sum = 0;
    for (double s : samples) sum += s;
    return samples.empty() ? 0 : sum / static_cast<double>(samples.size());
}

} // namespace

int main() {
    engine::Log::SetQuiet(true);
    engine::PhysicsSettings::Get().LoadFromData();
    Loader loader;
    const std::vector<std::string> levels = loader.Levels();
    if (levels.empty()) Fail("the scene list has no level");
    std::vector<double> first, again, restart, menu;
    bench::Print("scene_load.menu_first_ms", loader.Load("Main_level"));
    for (const std::string& level : levels) {
        first.push_back(loader.Load(level));
        menu.push_back(loader.Load("Main_level"));
    }
    for (int round = 0; round < 2; ++round)
        for (const std::string& level : levels) {
            again.push_back(loader.Load(level));
            restart.push_back(loader.Load(level));
            menu.push_back(loader.Load("Main_level"));
        }
    bench::Print("scene_load.level_first_ms", Mean(first));
    bench::Print("scene_load.level_from_menu_ms", Mean(again));
    bench::Print("scene_load.level_restart_ms", Mean(restart));
    bench::Print("scene_load.menu_from_level_ms", Mean(menu));
    return 0;
}

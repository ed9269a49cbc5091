/*
 * Plays many levels in one process and prints the resident memory after each, to show whether it
 * grows. RunSoak starts at the menu and works through the level scenes in pairs: an odd turn goes
 * through the menu into a new level, an even one restarts it. Reach runs the frames a scene change
 * needs, then the autopilot plays until WaveReport sees a decision or the time is up. The closing
 * lines compare memory after an early level with memory after the last.
 */
#include "app/SoakCommand.h"

#include "app/Autopilot.h"
#include "app/Session.h"
#include "app/WaveReport.h"
#include "engine/core/Application.h"
#include "engine/core/Asset.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "game/shell/GeneralScr.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Defined only when the compiler reports the sanitizer. Elsewhere the name is unknown, and the #if
// in ResidentKilobytes takes it as 0.
#define HOLDOUT_ADDRESS_SANITIZER 1
#include <sanitizer/allocator_interface.h>
#endif
#endif

#include <cstdio>
#include <fstream>
#include <random>
#include <unistd.h>

namespace holdout {

namespace {
struct SoakOptions {
    SessionOptions session;
    int levels = 50;
    double seconds = 300;
    int earlyLevel = 5; // the level after which memory is taken as settled
};

// The sanitizer build keeps freed memory aside to catch late uses, and its allocator keeps freed
// pages; both are the sanitizer's, not the game's, so they are given back before memory is read.
long ResidentKilobytes() {
#if HOLDOUT_ADDRESS_SANITIZER
    __sanitizer_purge_allocator();
#endif
    // The first two fields of statm are total and resident size in pages. If the file cannot be
    // read, resident stays 0 and so does the result.
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    // With pages of 4096 bytes each counts as 4 kB, so 1000 pages give 4000.
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Runs frames until the scene asked for is the active one.
bool Reach(engine::World& world, const std::string& scene) {
    // A scene change takes effect inside a frame, so the name is tested after each one. On a
    // restart the name already matches and one frame is enough; ten without a match count as a
    // failed load.
    for (int frame = 0; frame < 10; ++frame) {
        world.Frame(1.0f / 60);
        if (world.activeScene().name == scene) return true;
    }
    return false;
}

int RunSoak(const SoakOptions& o) {
    Session session(o.session);
    if (auto error = session.Start(std::nullopt)) {
        std::fprintf(stderr, "holdout soak: %s\n", error->c_str());
        return 1;
    }
    engine::World& world = session.world();
    world.RequireSystem<engine::RenderSystem>().SetDrawing(false);
    // Started without a scene, the session stands at its opening one, which serves as the menu
    // from here on.
    const std::string menu = world.activeScene().name;
    std::vector<std::string> levels;
    for (const std::string& name : world.sceneList())
        if (name.find("Game_level") != std::string::npos) levels.push_back(name);
    if (levels.empty()) {
        std::fprintf(stderr, "holdout soak: the scene list has no level\n");
        return 1;
    }
    // One generator started from the session's seed hands every level its own, so the whole run
    // can be repeated while its levels differ.
    std::mt19937_64 seeds(o.session.seed);
    long earlyRss = 0, rss = 0;
    std::string scene;
    for (int level = 1; level <= o.levels; ++level) {
        // Every other level restarts the one before; the others go back to the menu and on to the
        // next level of the list, with one more player each time.
        const bool restart = level % 2 == 0;
        if (!restart) {
            // Turn 1 takes the first level, 3 the second, 5 the third, and the list begins again
            // when it runs out.
            scene = levels[static_cast<size_t>(level / 2) % levels.size()];
            if (GeneralScr* controller = GlobalController(world)) controller->LoadScene(menu);
            if (!Reach(world, menu)) return 1;
            // Looked up again after the change of scene; the pointer from before it is not reused.
            GeneralScr* controller = GlobalController(world);
            if (!controller) {
                std::fprintf(stderr, "holdout soak: the menu has no GeneralObj\n");
                return 1;
            }
            // Goes round from 1 to 4: turns 1, 3, 5 and 7 have 1, 2, 3 and 4 players, and turn 9
            // has 1 again. It is set before the load, so the level starts with it.
            controller->PlayersCount = 1 + (level / 2) % 4;
            controller->LoadScene(scene);
        } else if (GeneralScr* controller = GlobalController(world)) {
            controller->RestartLevel();
        }
        const uint64_t seed = seeds();
        // Seeded before the frames that load the level, so random draws made during loading follow
        // the printed seed as well.
        world.random().Seed(seed);
        if (!Reach(world, scene)) {
            std::fprintf(stderr, "holdout soak: level %d: %s did not load\n", level, scene.c_str());
            return 1;
        }
        // A new report for each level, because a decision, once seen, stays set.
        WaveReport report;
        const long long frames = static_cast<long long>(o.seconds * 60);
        for (long long f = 0; f < frames && !report.decided(); ++f) {
            Autopilot{}.Steer(world);
            world.Frame(1.0f / 60);
            if (const auto& fatal = engine::Application::Get().fatalLevelError()) {
                std::fprintf(stderr, "holdout soak: %s\n", fatal->c_str());
                return 1;
            }
            report.Observe(world);
        }
        // Read while the level is still loaded, at the same point of each turn, so the figures
        // compare like with like.
        rss = ResidentKilobytes();
        if (level == o.earlyLevel) earlyRss = rss;
        GeneralScr* controller = GlobalController(world);
        std::printf("soak level %d: %s, %d players, seed %llu, %s, rss %ld kB, %zu pieces of data, "
                    "%zu atlas pages\n",
                    level, scene.c_str(), controller ? controller->PlayersCount : 0,
                    static_cast<unsigned long long>(seed), report.decided() ? "decided" : "undecided", rss,
                    engine::AssetRegistry::Get().cachedCount(), engine::SpriteAtlas::Get().pages().size());
        std::fflush(stdout);
    }
    std::printf("soak.levels_in_one_process: %d\n", o.levels);
    // Zero means the early level was never reached, for example --early-level 5 with --levels 3,
    // and then there is no base to divide by.
    if (earlyRss > 0) {
        std::printf("soak.rss_after_level_%d_kb: %ld\n", o.earlyLevel, earlyRss);
        std::printf("soak.rss_after_level_%d_kb: %ld\n", o.levels, rss);
        // From 200000 kB to 210000 kB prints 5.00; a shrinking process gives a negative number.
        std::printf("soak.rss_growth_pct: %.2f\n",
                    100.0 * static_cast<double>(rss - earlyRss) / static_cast<double>(earlyRss));
    }
    return 0;
}
} // namespace

void AddSoakCommand(CLI::App& app) {
    auto options = std::make_shared<SoakOptions>();
    CLI::App* soak =
        app.add_subcommand("soak", "Play level after level in one process, printing its memory after each");
    soak->add_option("--levels", options->levels, "How many levels to play (default 50)")
        ->check(CLI::PositiveNumber);
    soak->add_option("--seconds", options->seconds, "Simulated seconds at most per level (default 300)")
        ->check(CLI::PositiveNumber);
    soak->add_option("--early-level", options->earlyLevel,
                     "The level after which memory is taken as the base of the growth (default 5)");
    AddSessionOptions(*soak, options->session);
    soak->callback([options] {
        int code = RunSoak(*options);
        if (code != 0) throw CLI::RuntimeError(code);
    });
}

} // namespace holdout

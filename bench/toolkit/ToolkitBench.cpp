// Reading a large packaged INI table and one pass of the update scheduler.
#include "bench/Measure.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataPaths.h"
#include "game/presentation/UpdateManager.h"
#include "game/shell/IniParser2.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
// 100,000 lines: a header every 100 lines, settings with spaces and values of wave-table length.
fs::path WriteTable(const fs::path& dir) {
    fs::create_directories(dir / "Resources");
    std::ofstream out(dir / "Resources/bench_table.ini", std::ios::binary);
    for (int line = 0; line < 100000; ++line) {
        if (line % 100 == 0)
            out << "[Wave" << line / 100 << "]\n";
        else
            out << "  Zombie" << line % 100 << " = " << line << "|" << line * 7 % 13 << "|Speed=" << line % 9
                << "\n";
    }
    return dir;
}

double IniParseMicros() {
    fs::path dir = fs::temp_directory_path() / ("holdout-bench-ini-" + std::to_string(::getpid()));
    engine::DataPaths::Get().AddOverlay(WriteTable(dir));
    size_t sections = 0;
    double micros =
        bench::MedianMicros(15, [&] { sections = holdout::IniParser2("bench_table").sections.size(); });
    if (sections != 1000) std::fprintf(stderr, "unexpected table shape: %zu sections\n", sections);
    engine::DataPaths::Get().ClearOverlays();
    fs::remove_all(dir);
    return micros;
}

float sink = 0;

class Walker : public holdout::ScheduledBehaviour<Walker> {
public:
    void UpdateMe() override { sink += 1.0f; }
};

// A level's worth of scheduled walkers after a tenth of them died in the last frame.
struct Level {
    engine::World world;
    holdout::UpdateManager* manager = nullptr;

    Level() {
        manager = world.CreateObject("UpdateManager")->AddComponent<holdout::UpdateManager>();
        std::vector<engine::GameObject*> walkers;
        for (int i = 0; i < 5000; ++i) {
            walkers.push_back(world.CreateObject("Zombie(Clone)"));
            walkers.back()->AddComponent<Walker>();
        }
        world.Frame(0.016f);
        for (size_t i = 0; i < walkers.size(); i += 10) world.Destroy(walkers[i]);
        world.Frame(0.016f); // the destruction takes effect at the end of this frame
    }
};

} // namespace

int main() {
    engine::Log::SetQuiet(true);
    bench::Print("ini.parse_us_100k", IniParseMicros());

    // Each level is built just before it is measured, as a frame follows the last one: the first
    // pass skips the destroyed tenth and drops it, the next one sees the 4,500 left.
    std::vector<double> first, steady;
    for (int run = 0; run < 15; ++run) {
        Level level;
        first.push_back(bench::Micros([&] { level.manager->Update(); }));
        steady.push_back(bench::Micros([&] { level.manager->Update(); }));
    }
    bench::Print("scheduler.pass_us_5000", bench::Median(first));
    bench::Print("scheduler.steady_pass_us_4500", bench::Median(steady));
    return sink > 0 ? 0 : 1;
}

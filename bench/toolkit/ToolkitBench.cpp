// Reading a large packaged INI table and one pass of the update scheduler.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataPaths.h"
#include "game/presentation/UpdateManager.h"
#include "game/shell/IniParser2.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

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
    std::vector<double> samples;
    for (int i = 0; i < 15; ++i) {
        auto start = Clock::now();
        holdout::IniParser2 table("bench_table");
        samples.push_back(Micros(Clock::now() - start));
        if (table.sections.size() != 1000) std::fprintf(stderr, "unexpected table shape\n");
    }
    engine::DataPaths::Get().ClearOverlays();
    fs::remove_all(dir);
    return Median(samples);
}

float sink = 0;

class Walker : public holdout::ScheduledBehaviour<Walker> {
public:
    void UpdateMe() override { sink += 1.0f; }
};

struct SchedulerFigures {
    double firstPass; // skipping the destroyed tenth, which is dropped afterwards
    double steadyPass;
};

SchedulerFigures SchedulerMicros() {
    std::vector<double> first, steady;
    for (int sample = 0; sample < 15; ++sample) {
        engine::World world;
        auto* manager = world.CreateObject("UpdateManager")->AddComponent<holdout::UpdateManager>();
        std::vector<engine::GameObject*> objects;
        for (int i = 0; i < 5000; ++i) {
            objects.push_back(world.CreateObject("Zombie(Clone)"));
            objects.back()->AddComponent<Walker>();
        }
        world.Frame(0.016f);
        for (int i = 0; i < 5000; i += 10) world.Destroy(objects[static_cast<size_t>(i)]);
        world.Frame(0.016f); // the destruction takes effect at the end of this frame

        auto start = Clock::now();
        manager->Update();
        first.push_back(Micros(Clock::now() - start));
        start = Clock::now();
        manager->Update();
        steady.push_back(Micros(Clock::now() - start));
    }
    return {Median(first), Median(steady)};
}

} // namespace

int main() {
    engine::Log::SetQuiet(true);
    std::printf("ini.parse_us_100k: %.0f\n", IniParseMicros());
    SchedulerFigures scheduler = SchedulerMicros();
    std::printf("scheduler.pass_us_5000: %.1f\n", scheduler.firstPass);
    std::printf("scheduler.steady_pass_us_4500: %.1f\n", scheduler.steadyPass);
    return sink > 0 ? 0 : 1;
}

// The first level played by the autopilot (hero 1 steered by the partner's choices, one player,
// three partners) for 900 simulated seconds at most, over 20 seeds, through the game's own
// `holdout sim`: how many runs it wins, how long a victory takes, and how many simulated seconds
// pass per second of wall time.
#include "../Measure.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int kSeeds = 20;
constexpr double kLimit = 900;

struct Run {
    bool won = false;
    double simulated = kLimit;
    double wall = 0;
};

Run Play(int seed, const std::filesystem::path& store) {
    std::filesystem::remove(store);
    std::string command = std::string(HOLDOUT_EXECUTABLE) +
                          " sim --scene Game_level1 --players 1 --autopilot --waves --seconds 900 --seed " +
                          std::to_string(seed) + " --store " + store.string() + " 2>/dev/null";
    Run run;
    auto start = std::chrono::steady_clock::now();
    FILE* out = popen(command.c_str(), "r");
    if (!out) return run;
    char line[512];
    while (std::fgets(line, sizeof line, out)) {
        double at = 0;
        if (std::sscanf(line, "result: victory at %lf", &at) == 1) {
            run.won = true;
            run.simulated = at;
        } else if (std::sscanf(line, "result: defeat at %lf", &at) == 1) {
            run.simulated = at;
        }
    }
    pclose(out);
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

} // namespace

int main() {
    const auto store = std::filesystem::temp_directory_path() / "holdout-autopilot-bench.json";
    int wins = 0;
    double victoryTime = 0, simulated = 0, wall = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        Run run = Play(seed, store);
        if (run.won) {
            ++wins;
            victoryTime += run.simulated;
        }
        simulated += run.simulated;
        wall += run.wall;
    }
    std::filesystem::remove(store);
    bench::Print("sim.autopilot_wins_of_20", wins);
    bench::Print("sim.autopilot_mean_victory_s", wins ? victoryTime / wins : 0);
    bench::Print("sim.realtime_factor", wall > 0 ? simulated / wall : 0);
    return 0;
}

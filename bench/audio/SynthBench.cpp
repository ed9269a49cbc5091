// How long loading the whole sound set takes: every sounds/*.json read, checked and synthesised.
// Prints the median of several passes, since the machine may be busy with other work.
#include "engine/audio/SoundLoader.h"
#include "engine/core/Log.h"
#include "engine/data/DataPaths.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int main() {
    using namespace engine;
    Log::SetQuiet(true);
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(DataPaths::Get().dataDir() / "sounds"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    if (names.empty()) {
        std::fprintf(stderr, "no sound files under %s\n", (DataPaths::Get().dataDir() / "sounds").c_str());
        return 1;
    }

    constexpr int kPasses = 7;
    std::vector<double> passes;
    double seconds = 0;
    for (int pass = 0; pass < kPasses; ++pass) {
        seconds = 0;
        auto start = std::chrono::steady_clock::now();
        for (auto& name : names) seconds += LoadSoundClip(name)->length();
        passes.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(passes.begin(), passes.end());
    std::printf("audio.synth_ms_all: %.1f\n", passes[kPasses / 2]);
    std::printf("audio.clips: %zu\n", names.size());
    std::printf("audio.clip_seconds_all: %.1f\n", seconds);
    return 0;
}

#include "engine/platform/openal/OpenAlBackend.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundFileParser.h"
#include "engine/audio/Synthesizer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;

Asset<SoundClip> Tone() {
    auto clip = std::make_shared<SoundClip>(Synthesize(
        ParseSoundFile(Json::parse(R"({"layers": [{"wave": "square", "frequency": 440, "duration": 0.3}]})")),
        "Tone"));
    return {clip, "Tone"};
}

// OpenAL reads its settings once per process, so each case runs in a child process of its own
// (EXPECT_EXIT) with the driver chosen through openal-soft's environment variables.
void UseDriver(const char* driver, const fs::path& config) {
    setenv("ALSOFT_CONF", config.c_str(), 1);
    setenv("ALSOFT_DRIVERS", driver, 1);
}

// The child's verdict: exit code 0 when it holds, otherwise the reason on standard error.
[[noreturn]] void Verdict(bool ok, const std::string& why) {
    if (!ok) std::fprintf(stderr, "%s\n", why.c_str());
    std::exit(ok ? 0 : 1);
}

TEST(OpenAlBackend, WithoutADeviceTheGameGoesOnSilentlyAndStillKeepsCount) {
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    EXPECT_EXIT(
        {
            UseDriver("nosuchdriver", "/dev/null"); // as on a machine with no sound card
            World world;
            auto& audio = world.RequireSystem<AudioSystem>();
            audio.SetBackend(OpenSoundDevice());
            Asset<SoundClip> tone = Tone();
            audio.PlaySound(tone);
            world.Frame(0.1f);
            bool playing = audio.IsPlayingAsSound(tone);
            for (int i = 0; i < 5; ++i) world.Frame(0.1f);
            Verdict(audio.backend().name() == "silent" && playing && !audio.IsPlayingAsSound(tone),
                    "backend " + std::string(audio.backend().name()));
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(OpenAlBackend, ThroughADeviceTheClipReachesTheOutput) {
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    const fs::path dir = fs::path(::testing::TempDir()) / ("openal_wave_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path output = dir / "out.wav";
    const fs::path config = dir / "alsoft.conf";
    std::ofstream(config) << "[wave]\nfile=" << output.string() << "\n";
    EXPECT_EXIT(
        {
            // openal-soft's wave writer: a real device that writes what it mixes to a file.
            UseDriver("wave", config);
            {
                World world;
                auto& audio = world.RequireSystem<AudioSystem>();
                audio.SetBackend(OpenSoundDevice());
                if (audio.backend().name() != "openal") Verdict(false, "the wave writer did not open");
                audio.PlaySound(Tone());
                // The writer mixes in real time: give it the clip's length.
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
            } // closing the device finishes the file
            std::ifstream in(output, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            size_t audible = 0;
            for (size_t i = 64; i < bytes.size(); ++i) audible += bytes[i] != 0;
            Verdict(audible > 1000,
                    "only " + std::to_string(audible) + " non-zero bytes in " + std::to_string(bytes.size()));
        },
        ::testing::ExitedWithCode(0), "");
    fs::remove_all(dir);
}

} // namespace
} // namespace engine

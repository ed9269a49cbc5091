// `holdout play` in a real window on a private Xvfb server: sound device selection, and the input
// fixture played with real X input from xdotool.
#include "engine/platform/VirtualDisplay.h"
#include "tests/support/ScratchDir.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The bytes of a wave file past its header that are not silence.
size_t AudibleBytes(const fs::path& wave) {
    std::string bytes = ReadAll(wave);
    size_t audible = 0;
    for (size_t i = 64; i < bytes.size(); ++i) audible += bytes[i] != 0;
    return audible;
}

class PlayWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!engine::VirtualDisplay::Available())
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb); the window tests need it";
        ASSERT_TRUE(display.Start()) << "Xvfb did not start";
    }
    void TearDown() override {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // openal-soft's settings for the child: no driver at all (a machine without a sound card), or
    // its wave writer, a real device that writes what it mixes to a file.
    std::vector<std::string> NoSoundCard() const {
        return {"ALSOFT_CONF=/dev/null", "ALSOFT_DRIVERS=nosuchdriver"};
    }
    std::vector<std::string> WaveWriter() {
        fs::path config = scratch / "alsoft.conf";
        std::ofstream(config) << "[wave]\nfile=" << wave.string() << "\n";
        return {"ALSOFT_CONF=" + config.string(), "ALSOFT_DRIVERS=wave"};
    }

    // Starts `holdout <args>` with its output in `output`, on the private display, away from the
    // player's own data directory. The GL driver keeps some allocations until the process ends;
    // the sanitizer build would call them leaks of ours, so leak checking is off for the child.
    void Start(const std::vector<std::string>& args, std::vector<std::string> env) {
        env.push_back("DISPLAY=" + display.name());
        env.push_back("LIBGL_ALWAYS_SOFTWARE=1");
        env.push_back("ASAN_OPTIONS=detect_leaks=0");
        env.push_back("XDG_DATA_HOME=" + scratch.path().string());
        env.push_back("HOLDOUT_DATA=" HOLDOUT_SOURCE_DIR "/assets");
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            std::string key = entry.substr(0, entry.find('='));
            bool overridden = false;
            for (auto& mine : env) overridden |= mine.compare(0, key.size() + 1, key + "=") == 0;
            if (!overridden) env.push_back(entry);
        }
        std::vector<std::string> argv = {HOLDOUT_EXECUTABLE};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> cargv, cenv;
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        for (auto& e : env) cenv.push_back(e.data());
        cenv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        ASSERT_EQ(posix_spawn(&pid_, argv[0].c_str(), &files, nullptr, cargv.data(), cenv.data()), 0);
        posix_spawn_file_actions_destroy(&files);
    }
    void Interrupt() { kill(pid_, SIGINT); }
    // The child's exit code, -1 if a signal ended it, -2 if it was still running after 30 s
    // (it is killed when the test ends).
    int Wait() {
        int status = 0;
        for (int i = 0; i < 600; ++i) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -2;
    }
    int Run(const std::vector<std::string>& args, const std::vector<std::string>& env) {
        Start(args, env);
        return Wait();
    }
    bool Xdotool(const std::string& commands) {
        std::string line = "DISPLAY=" + display.name() + " xdotool " + commands + " >/dev/null 2>&1";
        return std::system(line.c_str()) == 0;
    }

    engine::VirtualDisplay display;
    test::ScratchDir scratch{"play-window"};
    fs::path output = scratch / "output.txt";
    fs::path wave = scratch / "out.wav";
    const std::vector<std::string> fixture = {"play", "--data", HOLDOUT_SOURCE_DIR "/tests/fixtures",
                                              "--scene", "InputFixture"};

private:
    pid_t pid_ = -1;
};

TEST_F(PlayWindow, WithoutASoundDevicePlayStartsSilentlyWithOneWarning) {
    std::vector<std::string> args = fixture;
    args.insert(args.end(), {"--frames", "20"});
    ASSERT_EQ(Run(args, NoSoundCard()), 0) << ReadAll(output);
    std::string out = ReadAll(output);
    EXPECT_EQ(Count(out, "warning"), 1u) << out;
    EXPECT_EQ(Count(out, "no sound device could be opened"), 1u) << out;
}

TEST_F(PlayWindow, PlayOpensTheSoundDeviceAndSimNeverDoes) {
    std::vector<std::string> sim = {
        "sim", "--data", HOLDOUT_SOURCE_DIR "/tests/fixtures", "--scene", "InputFixture", "--frames", "5"};
    ASSERT_EQ(Run(sim, WaveWriter()), 0) << ReadAll(output);
    EXPECT_FALSE(fs::exists(wave)) << "the simulator stays silent";
    std::vector<std::string> args = fixture;
    args.insert(args.end(), {"--frames", "5"});
    ASSERT_EQ(Run(args, WaveWriter()), 0) << ReadAll(output);
    EXPECT_TRUE(fs::exists(wave)) << "play opened the device\n" << ReadAll(output);
    EXPECT_EQ(Count(ReadAll(output), "sound device"), 0u) << ReadAll(output);
}

// The window is 1280x720 at the top-left corner of the screen (no window manager moves it);
// xdotool speaks window coordinates, origin top-left.
TEST_F(PlayWindow, TheInputFixtureAnswersRealMouseAndKeysAndItsExitButtonEndsPlay) {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed (Debian package xdotool); real X input cannot be sent";
    Start(fixture, WaveWriter());
    ASSERT_TRUE(Xdotool("search --sync --onlyvisible --name '^Holdout$'")) << "the window did not appear";
    auto pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    pause(500);
    // The button, 240x80 centred 200 above the middle of the window.
    EXPECT_TRUE(Xdotool("mousemove 640 160 sleep 0.2 click 1 sleep 0.3"));
    // Keys, with the pointer away from the interface.
    EXPECT_TRUE(Xdotool("mousemove 900 500 keydown d sleep 0.5 keyup d sleep 0.3"));
    // The stick, centred 150 from the left and the bottom: held at its right rim.
    EXPECT_TRUE(
        Xdotool("mousemove 150 570 mousedown 1 sleep 0.1 mousemove 250 570 sleep 0.5 mouseup 1 sleep 0.3"));
    EXPECT_TRUE(Xdotool("mousemove 900 500 key Escape sleep 0.3"));
    // The game's own exit button, 120x50 at the top-right corner: play ends as after GameExit.
    EXPECT_TRUE(Xdotool("mousemove 1200 40 sleep 0.1 click 1"));
    ASSERT_EQ(Wait(), 0) << ReadAll(output);
    std::string out = ReadAll(output);
    EXPECT_EQ(Count(out, "click 1"), 1u) << out;
    EXPECT_EQ(Count(out, "pause requested"), 1u) << out;
    // Two stops: after the keys (right, about 60 units) and after the stick (about 60 more).
    std::vector<float> stops;
    for (size_t at = out.find("Walker stops at ("); at != std::string::npos;
         at = out.find("Walker stops at (", at + 1))
        stops.push_back(std::stof(out.substr(at + 17)));
    ASSERT_EQ(stops.size(), 2u) << out;
    EXPECT_GT(stops[0], 20) << "d walks right\n" << out;
    EXPECT_GT(stops[1], stops[0] + 20) << "the stick walks right\n" << out;
    EXPECT_GT(AudibleBytes(wave), 1000u) << "the click was heard through the device";
    EXPECT_EQ(Count(out, "quit"), 1u) << out;
}

TEST_F(PlayWindow, CtrlCEndsPlayCleanly) {
    Start(fixture, NoSoundCard());
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    Interrupt(); // as Ctrl+C in the terminal it was started from
    EXPECT_EQ(Wait(), 0) << ReadAll(output);
}

} // namespace

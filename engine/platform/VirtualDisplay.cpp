/*
 * Runs Xvfb as a child process: Start tries display numbers until a server's socket appears, and
 * Stop ends the child and collects it.
 */
#include "engine/platform/VirtualDisplay.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace engine {

namespace fs = std::filesystem;

bool VirtualDisplay::Available() {
    return std::system("command -v Xvfb >/dev/null 2>&1") == 0;
}

bool VirtualDisplay::Start() {
    // The process id spreads the first number tried, so programs running side by side seldom
    // collide: id 1234 starts at 184.
    for (int n = 150 + getpid() % 50; n < 260; ++n) {
        std::string number = std::to_string(n);
        if (fs::exists("/tmp/.X11-unix/X" + number) || fs::exists("/tmp/.X" + number + "-lock")) continue;
        std::string display = ":" + number;
        const char* argv[] = {"Xvfb",        display.c_str(), "-screen", "0",
                              "1280x720x24", "-nolisten",     "tcp",     nullptr};
        if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            return false;
        // Ready once its socket exists; a busy machine may take a few seconds.
        for (int i = 0; i < 200; ++i) {
            if (fs::exists("/tmp/.X11-unix/X" + number)) {
                display_ = display;
                return true;
            }
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) { // another server took this number first
                // waitpid has already collected this child, so Stop must not signal an id the
                // system may have reused.
                pid_ = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // Also reached after 200 waits of 50 ms, about 10 seconds, to end a server that never got
        // ready.
        Stop();
    }
    return false;
}

void VirtualDisplay::Stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
    display_.clear();
}

} // namespace engine

#pragma once

#include <string>
#include <sys/types.h>

namespace engine {

// A private Xvfb server for tests and benchmarks that need a window where there is no screen.
// It picks a free display number and is stopped (by its own process id) when it goes.
class VirtualDisplay {
public:
    VirtualDisplay() = default;
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay() { Stop(); }

    static bool Available(); // Xvfb is installed
    // Starts a 1280x720x24 screen; false when none could be started.
    bool Start();
    void Stop();
    // ":NN", for DISPLAY.
    const std::string& name() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

} // namespace engine

#pragma once

#include "app/Session.h"
#include "engine/core/World.h"

#include <chrono>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

namespace holdout {

// `holdout sim --host PORT` and `--join ADDRESS:PORT`: the simulator plays one side of a
// two-device game as a player would from the menus, in real time (the link's timeouts are real
// time): the host opens the game on 127.0.0.1 and starts the level once a device has joined; the
// joining side connects, waits on level selection and follows the host. Each run ends by itself
// when its level is over (the host once it leaves the level, the client once it is back at the
// menu) or when the simulated time runs out.
class TwoDeviceRun {
public:
    struct Options {
        std::optional<uint16_t> host;
        std::optional<std::string> join;
        // The level the host plays.
        std::string level = "Game_level1";
        // Zombie positions every tenth of a second: "<monotonic ms> <id> <x> <y>" lines.
        std::optional<std::string> traceFile;
    };

    explicit TwoDeviceRun(Options options) : options_(std::move(options)) {}

    // The error text of a wrong combination of options.
    std::optional<std::string> Check() const;
    // Before the session starts: the world gets its transport.
    std::optional<std::string> Install(engine::World& world);
    // Before every frame: what the player would do now, then waits for the frame's real time.
    void BeforeFrame(Session& session, long long frame, float dt);
    // After every frame: the trace, the news, and whether the run is over.
    bool AfterFrame(engine::World& world);
    // The host could not open its game (its port is in use): the run is over and failed.
    bool hostingFailed() const { return hostingFailed_; }
    // How the client's last level ended ("victory", "defeat", "host left", "host gone"), if it did.
    std::string End(engine::World& world) const;

private:
    bool Hosting() const { return options_.host.has_value(); }
    void Trace(engine::World& world);
    void Note(const std::string& news) const;

    Options options_;
    std::chrono::steady_clock::time_point start_;
    bool connected_ = false;
    bool enteredLevel_ = false;
    bool playedLevel_ = false;
    bool askedForLevels_ = false;
    bool reportedPartner_ = false;
    bool hostingFailed_ = false;
    double nextTrace_ = 0;
    std::ofstream trace_;
};

} // namespace holdout

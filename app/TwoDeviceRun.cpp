/*
 * Acts as the player at one end of a two-device game, stepping from menu to level and printing
 * what happens on the way. Check and Install come before the session starts; after that
 * BeforeFrame and AfterFrame enclose each frame. BeforeFrame keeps to real time, opens or joins
 * the game and moves through the scenes as the link's state allows, while AfterFrame writes the
 * trace and decides when the run is over. The flags they share make each step and each piece of
 * news happen once.
 */
#include "app/TwoDeviceRun.h"

#include "app/Network.h"
#include "app/Session.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/net/TransportSystem.h"
#include "game/heroes/HeroScr.h"
#include "game/shell/GeneralScr.h"
#include "game/twodevice/GBtScr.h"
#include "game/twodevice/IDScr.h"
#include "game/twodevice/NetGameScr.h"

#include <charconv>
#include <cstdio>
#include <thread>

namespace holdout {

namespace {
constexpr const char* kLoopback = "127.0.0.1";
constexpr double kTraceEvery = 0.1;

GBtScr* Link(engine::World& world) {
    engine::GameObject* link = world.Find("GBtObj");
    return link ? link->GetComponent<GBtScr>() : nullptr;
}

// Steady time does not jump when the wall clock is set, so stamps in the notes and the trace keep
// their order.
long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// As a button would: the next frame begins with the load, and the other side hears of it first.
void LoadScene(engine::World& world, const std::string& scene) {
    world.LoadScene(scene);
    world.RequireSystem<engine::TransportSystem>().transport().Busy();
}

// Only this machine's own addresses, "127.a.b.c" with a port or without: the simulator is a test
// tool, and a name is never looked up.
bool IsLoopback(const std::string& address) {
    // Without a colon rfind gives npos, and the whole text is taken as the host.
    const std::string host = address.substr(0, address.rfind(':'));
    int parts[4] = {};
    const char* at = host.data();
    const char* end = host.data() + host.size();
    for (int k = 0; k < 4; ++k) {
        if (k > 0) {
            if (at == end || *at != '.') return false;
            ++at;
        }
        auto [next, error] = std::from_chars(at, end, parts[k]);
        if (error != std::errc() || parts[k] < 0 || parts[k] > 255) return false;
        at = next;
    }
    return at == end && parts[0] == 127;
}
} // namespace

std::optional<std::string> TwoDeviceRun::Check() const {
    if (options_.host && options_.join) return std::string("--host and --join exclude each other");
    if (options_.join && !IsLoopback(*options_.join))
        return "--join takes an address of this machine (127.x.x.x:PORT), not " + *options_.join;
    if (options_.traceFile && !options_.host && !options_.join)
        return std::string("--trace needs --host or --join");
    return std::nullopt;
}

std::optional<std::string> TwoDeviceRun::Install(engine::World& world) {
    if (options_.traceFile) {
        trace_.open(*options_.traceFile);
        if (!trace_) return "cannot write the trace file " + *options_.traceFile;
    }
    // The joining side has no host port and gets the game's usual one.
    InstallNetwork(world, options_.host.value_or(kGamePort), kLoopback);
    return std::nullopt;
}

void TwoDeviceRun::BeforeFrame(Session& session, long long frame, float dt) {
    engine::World& world = session.world();
    // Real time counts from the first frame, so loading done earlier does not make the run start
    // late.
    if (frame == 0) start_ = std::chrono::steady_clock::now();
    // Each frame has a fixed due time, counted from the start: frame 120 at 1/60 s is due after 2
    // s. A slow frame is therefore caught up by shorter waits, not carried along.
    std::this_thread::sleep_until(start_ +
                                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(static_cast<double>(frame) * dt)));
    GeneralScr* general = GlobalController(world);
    GBtScr* link = Link(world);
    if (!general || !link) return;
    const std::string& scene = world.activeScene().name;
    // One frame has run by now, and the request is made just this once.
    if (frame == 1) {
        if (Hosting())
            general->CreateServer();
        else
            link->ConnectToDevice(*options_.join, *options_.join);
    }
    if (Hosting() && frame > 1 && link->isPairFailed && !hostingFailed_) {
        hostingFailed_ = true;
        Note("no game could be hosted");
    }
    // connected_ holds what was last seen, so the news is printed only when the link changes.
    if (link->isConnected && !connected_) {
        connected_ = true;
        Note(Hosting() ? "a device has joined" : "joined the host");
    }
    if (!link->isConnected && connected_) {
        connected_ = false;
        Note(Hosting() ? "the client has gone" : "the host has gone");
    }
    // The waiting screen's step: on to level selection once connected.
    if (connected_ && scene == "Main_level" && !askedForLevels_ && !enteredLevel_) {
        // Stays set for the whole run, so a client that is back at the menu is not sent to level
        // selection again.
        askedForLevels_ = true;
        LoadScene(world, kLevelSelection);
    }
    if (Hosting() && connected_ && scene == kLevelSelection && !enteredLevel_) {
        // The session is told of the choice before the load that depends on it.
        session.ChooseLevel(options_.level);
        LoadScene(world, options_.level);
        enteredLevel_ = true;
    }
    // Only after a client has left a started level: waits until hero 2 is played by the computer
    // again, then says so once.
    if (Hosting() && !connected_ && enteredLevel_ && !reportedPartner_) {
        engine::GameObject* hero = world.Find("Hero2Obj");
        auto* scr = hero ? hero->GetComponent<HeroScr>() : nullptr;
        if (scr && scr->isBot) {
            reportedPartner_ = true;
            Note("hero 2 is back with its partner");
        }
    }
}

bool TwoDeviceRun::AfterFrame(engine::World& world) {
    if (hostingFailed_) return true;
    const std::string& scene = world.activeScene().name;
    const bool level = GeneralScr::IsLevelScene(scene);
    if (level) {
        if (!playedLevel_) Note("in the level " + scene);
        playedLevel_ = true;
        Trace(world);
    }
    // Not being in a level means the end only after one was played. The host is done on leaving
    // it, while the client goes on until the menu, so any scene in between does not stop it.
    if (Hosting()) return playedLevel_ && !level;
    if (playedLevel_ && scene == "Main_level") {
        Note("back at the menu: " + End(world));
        return true;
    }
    return false;
}

std::string TwoDeviceRun::End(engine::World& world) const {
    engine::GameObject* link = world.Find("GBtObj");
    auto* net = link ? link->GetComponent<NetGameScr>() : nullptr;
    return net ? net->LastEnd : std::string();
}

void TwoDeviceRun::Trace(engine::World& world) {
    if (!trace_.is_open() || world.time().time + 1e-9 < nextTrace_) return;
    // Counted from this sample, so gaps are at least 0.1 s: with frames of 0.04 s every third one
    // is traced, 0.12 s apart.
    nextTrace_ = world.time().time + kTraceEvery;
    const long long now = NowMs();
    for (engine::GameObject* zombie : world.FindGameObjectsWithTag("Zombies")) {
        auto* id = zombie->GetComponent<IDScr>();
        // Zombies without an id yet, or already on their way out, would give lines that cannot be
        // matched.
        if (!id || id->ID == 0 || zombie->destroyQueued()) continue;
        const engine::Vec3 at = zombie->transform().position();
        trace_ << now << ' ' << id->ID << ' ' << at.x << ' ' << at.y << '\n';
    }
    // Written out after every sample, so the file is complete up to here even if the run is
    // stopped.
    trace_.flush();
}

void TwoDeviceRun::Note(const std::string& news) const {
    std::printf("two-device: %s at %lld ms\n", news.c_str(), NowMs());
    std::fflush(stdout);
}

} // namespace holdout

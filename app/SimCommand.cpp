/*
 * Runs the game for a number of equally long frames without drawing and reports on what happened.
 * RunSim puts adverts, settings and network in place before it starts the session. Each turn of
 * the loop then feeds in what a player would do, advances the world one frame and lets the
 * observers look at the result: network run, wave report, progress line and state dump. A decided
 * level, the game's exit button or the end of a two-device run can cut the loop short, after which
 * the final dump and the outcome are written.
 */
#include "app/SimCommand.h"

#include "app/Autopilot.h"
#include "app/Session.h"
#include "app/ShopAutopilot.h"
#include "app/TwoDeviceRun.h"
#include "app/WaveReport.h"
#include "engine/core/Application.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/data/StateDump.h"
#include "engine/platform/ads/AdvertSystem.h"
#include "engine/platform/ads/ScriptedAdvertProvider.h"
#include "engine/render/RenderSystem.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>

namespace holdout {

namespace {
// Filled by the command line parser; an empty optional means the option was not given, which
// RunSim tells apart from a given value.
struct SimOptions {
    SessionOptions session;
    std::optional<std::string> scene;
    double seconds = 10;
    // Wins over seconds when set.
    std::optional<long long> frames;
    double fps = 60;
    std::optional<std::string> dumpFile;
    // Without it the dump file gets a single state, taken at the end.
    std::optional<double> dumpEvery;
    bool report = false;
    bool waves = false;
    bool autopilot = false;
    // The scripted advert network's answers (ScriptedAdvertProvider::FromScript); none without.
    std::optional<std::string> adverts;
    std::optional<std::string> resultFile;
    // Two-device play: host on this port of 127.0.0.1, or join this address.
    std::optional<uint16_t> host;
    std::optional<std::string> join;
    std::optional<std::string> traceFile;
};

// A file that cannot be opened leaves the stream failed, so the returned state covers that case
// too.
bool WriteOutcome(const std::string& file, const LevelOutcome& outcome, const std::string& end) {
    engine::Json out = {{"result", outcome.result}, {"time", outcome.time},   {"wave", outcome.wave},
                        {"waves", outcome.waves},   {"kills", outcome.kills}, {"diamonds", outcome.diamonds}};
    // Why a two-device client's level ended.
    if (!end.empty()) out["end"] = end;
    std::ofstream stream(file);
    stream << out.dump() << "\n";
    return stream.good();
}

// One line a simulated second: the scene and how many objects carry each tag.
void PrintReport(const engine::World& world) {
    std::map<std::string, int> tags;
    int objects = 0;
    for (engine::GameObject* o : world.AllObjects()) {
        // Counted before the filter below, so inactive and untagged objects are in the total but
        // under no tag, and the tag numbers need not add up to it.
        ++objects;
        if (o->activeInHierarchy() && o->tag() != "Untagged") ++tags[o->tag()];
    }
    std::printf("t=%6.2fs  scene %-14s objects %4d", world.time().time, world.activeScene().name.c_str(),
                objects);
    for (auto& [tag, n] : tags) std::printf("  %s %d", tag.c_str(), n);
    std::printf("\n");
    std::fflush(stdout);
}

// What the scripted network was asked to show over the run.
void PrintAdverts(const engine::ScriptedAdvertProvider& adverts) {
    using Kind = engine::ScriptedAdvertProvider::Request::Kind;
    int interstitials = 0, videos = 0;
    for (const auto& request : adverts.requests()) {
        if (request.kind == Kind::ShowInterstitial) ++interstitials;
        if (request.kind == Kind::ShowRewarded) ++videos;
    }
    std::printf("adverts: %d interstitials shown, %d rewarded videos shown\n", interstitials, videos);
}

// Returns the exit code: 2 for options or files that cannot be used and for a host that could not
// open its game, 1 when the session does not start or a level breaks down, 0 otherwise.
int RunSim(const SimOptions& o) {
    if (o.fps <= 0) {
        engine::Log::Error("--fps must be above 0");
        return 2;
    }
    if (o.dumpEvery && !o.dumpFile) {
        engine::Log::Error("--dump-every needs --dump FILE");
        return 2;
    }
    const bool twoDevice = o.host || o.join;
    // Built for ordinary runs as well, since its Check is also what turns down --trace without
    // --host or --join.
    TwoDeviceRun net({o.host, o.join, o.scene.value_or("Game_level1"), o.traceFile});
    if (auto error = net.Check()) {
        engine::Log::Error(*error);
        return 2;
    }
    Session session(o.session);
    std::shared_ptr<engine::ScriptedAdvertProvider> adverts;
    if (o.adverts) {
        auto script = engine::ScriptedAdvertProvider::FromScript(*o.adverts);
        if (!script) {
            engine::Log::Error("--adverts: \"" + *o.adverts + "\" is not one of " +
                               engine::ScriptedAdvertProvider::ScriptNames());
            return 2;
        }
        // Shared with the advert system, so the requests can still be read for the count after the
        // loop.
        adverts = std::make_shared<engine::ScriptedAdvertProvider>(*script);
        session.world().RequireSystem<engine::AdvertSystem>().SetProvider(adverts);
    }
    // After the session has chosen the store file, before anything reads it.
    for (auto& entry : o.session.settings)
        if (auto error = ApplySetting(entry)) {
            engine::Log::Error(*error);
            return 2;
        }
    if (twoDevice)
        if (auto error = net.Install(session.world())) {
            engine::Log::Error(*error);
            return 2;
        }
    // Two-device play starts at the menu, as a player does; the level follows the joining.
    if (auto error = session.Start(twoDevice ? std::nullopt : o.scene)) {
        std::fprintf(stderr, "holdout sim: %s\n", error->c_str());
        return 1;
    }
    engine::World& world = session.world();
    world.RequireSystem<engine::RenderSystem>().SetDrawing(false);
    std::ofstream dump;
    // Opened ahead of the loop, so that a path that cannot be written fails at once and not after
    // a long simulation.
    if (o.dumpFile) {
        dump.open(*o.dumpFile);
        if (!dump) {
            engine::Log::Error("cannot write the dump file " + *o.dumpFile);
            return 2;
        }
    }
    const float dt = static_cast<float>(1.0 / o.fps);
    // Rounded to the nearest frame: 10 s at 60 fps is 600 frames, and 0.33 s is 19.8, so 20.
    const long long frames = o.frames ? *o.frames : static_cast<long long>(std::llround(o.seconds * o.fps));
    // A negative value switches the periodic dump off; 0 makes the first state due as soon as the
    // loop reaches the check.
    double nextDump = o.dumpEvery ? 0.0 : -1.0;
    double nextReport = 0;
    WaveReport waveReport(o.waves);
    // The result file needs the level watched even when no wave lines are printed.
    const bool watchLevel = o.waves || o.resultFile;
    // Once the level is decided the demo shows the result a moment longer, then ends.
    long long framesAfterDecision = -1;
    // The game's own exit button ends the run early, as it closes the window when played.
    ShopAutopilot shopping;
    for (long long f = 0; f < frames && !engine::Application::Get().quitRequested(); ++f) {
        if (twoDevice) net.BeforeFrame(session, f, dt);
        // Steering and shopping come before the frame they are meant for. Autopilot is made anew
        // each time, while shopping lives outside the loop because it must remember which pause it
        // has built in.
        if (o.autopilot) {
            Autopilot{}.Steer(world);
            shopping.Shop(world);
        }
        world.Frame(dt);
        if (const auto& fatal = engine::Application::Get().fatalLevelError()) {
            std::fprintf(stderr, "holdout sim: %s\n", fatal->c_str());
            return 1;
        }
        if (twoDevice && net.AfterFrame(world)) {
            // A host that never opened its game has nothing to report, so the final dump and the
            // result file are left out; any other end goes on to write them.
            if (net.hostingFailed()) return 2;
            break;
        }
        if (watchLevel) {
            waveReport.Observe(world);
            // Set once, in the deciding frame. At 60 fps it starts at 60 and is already lowered to
            // 59 in that same frame, so the test meets 0 and ends the loop 60 frames later.
            if (waveReport.decided() && framesAfterDecision < 0) framesAfterDecision = std::llround(o.fps);
            if (framesAfterDecision >= 0 && framesAfterDecision-- == 0) break;
        }
        double t = world.time().time;
        // The small tolerance accepts a time that adds up to just under the whole second, which
        // would otherwise push the line to the next frame.
        if (o.report && t + 1e-9 >= nextReport) {
            PrintReport(world);
            nextReport += 1.0;
        }
        if (nextDump >= 0 && t + 1e-9 >= nextDump) {
            dump << engine::StateDump::Capture(world).dump() << "\n";
            // Moved on by the step and not from the current time, so late frames do not add up.
            // With a step of 0.25 s at 10 fps the states due at 0.25 and 0.5 are taken at 0.3 and
            // 0.5.
            nextDump += *o.dumpEvery;
        }
    }
    if (o.dumpFile) {
        // A series is closed with the end state as one more line, which repeats the last one if
        // that very frame was due; without a series this state is the whole file.
        if (o.dumpEvery)
            dump << engine::StateDump::Capture(world).dump() << "\n";
        else
            dump << engine::StateDump::Capture(world).dump(1) << "\n";
        if (!dump.good()) {
            engine::Log::Error("writing the dump file " + *o.dumpFile + " failed");
            return 2;
        }
    }
    // Gives a level that was still running its "undecided" outcome, so it must come before the
    // result file is written. It changes nothing once the level is decided.
    if (watchLevel) waveReport.Finish(world);
    if (adverts) PrintAdverts(*adverts);
    if (o.resultFile && !WriteOutcome(*o.resultFile, waveReport.outcome(), twoDevice ? net.End(world) : "")) {
        engine::Log::Error("writing the result file " + *o.resultFile + " failed");
        return 2;
    }
    if (o.report) std::printf("simulated %.2f s in %lld frames\n", world.time().time, frames);
    return 0;
}
} // namespace

void AddSimCommand(CLI::App& app) {
    // Parsing happens after this function has returned, so the options live on the heap, and the
    // callback's copy of the pointer keeps them alive until the command runs.
    auto options = std::make_shared<SimOptions>();
    CLI::App* sim =
        app.add_subcommand("sim", "Run the game headless at a fixed frame time, as fast as possible");
    sim->add_option("--scene", options->scene, "Scene to start with (default: the first of the scene list)");
    auto* seconds = sim->add_option("--seconds", options->seconds, "Simulated seconds to run (default 10)");
    // The parser refuses both together, so it never has to be settled which length was meant.
    sim->add_option("--frames", options->frames, "Frames to run instead of --seconds")->excludes(seconds);
    sim->add_option("--fps", options->fps, "Frames per simulated second, a fixed frame time (default 60)");
    AddSessionOptions(*sim, options->session);
    sim->add_option("--dump", options->dumpFile, "Write the final state as JSON to FILE");
    // The check keeps nextDump moving: with a step of 0 it would stay due and write a state in
    // every frame.
    sim->add_option("--dump-every", options->dumpEvery,
                    "With --dump: JSON lines, one state every S simulated seconds")
        ->check(CLI::PositiveNumber);
    sim->add_flag("--report", options->report, "Print a line every simulated second");
    sim->add_flag("--autopilot", options->autopilot,
                  "Steer hero 1 through player 1's stick by the computer partner's choices, and shop with "
                  "player 1's money");
    sim->add_option("--adverts", options->adverts,
                    std::string("Adverts from the scripted network, answering as SCRIPT says: ") +
                        engine::ScriptedAdvertProvider::ScriptNames() +
                        " (without it the run shows none); the run ends with a count of the adverts shown");
    sim->add_flag("--waves", options->waves,
                  "Print a line per wave of a level and its result; stop a second after it is decided");
    sim->add_option("--result", options->resultFile,
                    "Write how the level ended as JSON to FILE (result, time, wave, waves, kills, diamonds); "
                    "the run stops a second after it is decided");
    sim->add_option("--host", options->host,
                    "Host a two-device game on this port of 127.0.0.1 and play --scene (default Game_level1) "
                    "with the device that joins, in real time")
        ->check(CLI::Range(1, 65534));
    sim->add_option(
        "--join", options->join,
        "Join the two-device game at ADDRESS:PORT (an address of this machine) and follow the host, "
        "in real time; the run ends back at the menu");
    sim->add_option(
        "--trace", options->traceFile,
        "With --host or --join: zombie positions every 0.1 s, lines of \"<monotonic ms> <id> <x> <y>\"");
    sim->callback([options] {
        int code = RunSim(*options);
        // Carries the exit code out through the parser; a run that returns 0 just comes back from
        // the callback.
        if (code != 0) throw CLI::RuntimeError(code);
    });
}

} // namespace holdout

#include "app/PlayCommand.h"

#include "app/AppIcon.h"
#include "app/Session.h"
#include "app/WindowMemory.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/SettingsStore.h"
#include "engine/input/ControlsFile.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DesktopBackend.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/openal/OpenAlBackend.h"
#include "engine/render/PngWriter.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace holdout {

namespace {

// Ctrl+C in the terminal, or a polite kill, closes the game like its window's close button:
// the frame under way finishes and everything is put away in order.
volatile std::sig_atomic_t gCloseAsked = 0;
void AskToClose(int) {
    gCloseAsked = 1;
}

// The game's own exit button asks the application to quit; closing the window is checked by
// the frame itself.
bool KeepPlaying() {
    return !gCloseAsked && !engine::Application::Get().quitRequested();
}

struct PlayOptions {
    SessionOptions session;
    std::optional<std::string> scene;
    std::optional<long long> frames;
    std::optional<std::string> screenshot;
    std::optional<int> width, height;
    bool fullscreen = false;
    bool noVsync = false;
};

constexpr int kIconSize = 64;

bool SaveScreenshot(engine::Backend& backend, const std::string& file) {
    engine::ScreenSize size = backend.framebufferSize();
    std::vector<uint8_t> rgba;
    if (!backend.device().ReadFrame(size.width, size.height, rgba)) {
        engine::Log::Error("the finished frame could not be read back for " + file);
        return false;
    }
    if (!engine::PngWriter::Write(file, size.width, size.height, rgba)) {
        engine::Log::Error("cannot write the screenshot " + file);
        return false;
    }
    return true;
}

// The window as the player left it last time, unless the command line says otherwise; a fixed
// run for a screenshot always gets a window of its own size.
engine::WindowOptions ChooseWindow(const PlayOptions& o) {
    engine::WindowOptions window;
    if (!o.frames) WindowMemory::Recall(window);
    if (o.width || o.height) window.geometry.x.reset(), window.geometry.y.reset();
    if (o.width) window.geometry.width = *o.width;
    if (o.height) window.geometry.height = *o.height;
    window.fullscreen = window.fullscreen || o.fullscreen;
    window.vsync = !o.noVsync;
    std::string error;
    if (auto icon = PaintAppIcon(kIconSize, error)) {
        window.iconSize = kIconSize;
        window.iconRgba = std::move(*icon);
    } else {
        engine::Log::Warning("the window has no icon: " + error);
    }
    return window;
}

int RunPlay(PlayOptions o) {
    std::signal(SIGINT, AskToClose);
    std::signal(SIGTERM, AskToClose);
    if (o.screenshot && !o.frames) {
        engine::Log::Error("--screenshot needs --frames N");
        return 2;
    }
    // The store holds the window's last place, read before the window opens.
    if (o.session.storeFile) engine::SettingsStore::Get().SetFile(*o.session.storeFile);
    std::string error;
    auto backend = engine::DesktopBackend::Open(ChooseWindow(o), error);
    if (!backend) {
        std::fprintf(stderr, "holdout play: %s\n", error.c_str());
        return 1;
    }
    engine::Graphics::SetDevice(&backend->device());
    engine::Graphics::SetScreenSize(backend->framebufferSize());
    Session session(o.session); // after the window: the world's textures go before the context does
    for (auto& entry : o.session.settings)
        if (auto failure = ApplySetting(entry)) {
            engine::Log::Error(*failure);
            return 2;
        }
    engine::World& world = session.world();
    // Devices before the first scene, so what it starts is heard and its first frame reads the keys.
    // Without a sound device the game plays on silently (one warning says so).
    world.RequireSystem<engine::AudioSystem>().SetBackend(engine::OpenSoundDevice());
    auto& input = world.RequireSystem<engine::InputSystem>();
    input.SetBackend(backend->input());
    input.LoadControls(engine::ControlsFile::DefaultPath());
    if (auto failure = session.Start(o.scene)) {
        std::fprintf(stderr, "holdout play: %s\n", failure->c_str());
        return 1;
    }
    bool saved = true;
    if (o.frames) {
        // A fixed frame time makes a screenshot the same on every machine.
        const float dt = 1.0f / 60.0f;
        for (long long f = 0; f < *o.frames && KeepPlaying(); ++f) {
            bool last = f + 1 == *o.frames;
            bool open = engine::FrameLoop::RunFrame(world, *backend, dt, [&] {
                if (last && o.screenshot) saved = SaveScreenshot(*backend, *o.screenshot);
            });
            if (!open) break;
        }
        return saved ? 0 : 1;
    }
    double previous = backend->Now();
    while (KeepPlaying()) {
        double now = backend->Now();
        float dt = static_cast<float>(std::clamp(now - previous, 0.0, 0.1));
        previous = now;
        if (!engine::FrameLoop::RunFrame(world, *backend, dt)) break;
        // Vsync usually paces the loop; without it, sleep off what is left of the frame here,
        // between frames, never inside one.
        int fps = std::max(1, world.time().targetFrameRate);
        double spare = 1.0 / fps - (backend->Now() - now);
        if (spare > 0.001) std::this_thread::sleep_for(std::chrono::duration<double>(spare - 0.0005));
    }
    WindowMemory::Remember(backend->geometry(), backend->fullscreen());
    return 0;
}

} // namespace

void AddPlayCommand(CLI::App& app) {
    auto options = std::make_shared<PlayOptions>();
    CLI::App* play = app.add_subcommand("play", "Play the game in a window");
    play->add_option("--scene", options->scene, "Scene to start with (default: the first of the scene list)");
    play->add_option("--frames", options->frames, "Draw this many frames at a fixed frame time, then exit")
        ->check(CLI::PositiveNumber);
    play->add_option("--screenshot", options->screenshot, "With --frames: save the last frame as a PNG file");
    play->add_option("--width", options->width, "Window width in pixels (default: as last time, or 1280)")
        ->check(CLI::Range(64, 8192));
    play->add_option("--height", options->height, "Window height in pixels (default: as last time, or 720)")
        ->check(CLI::Range(64, 8192));
    play->add_flag("--fullscreen", options->fullscreen, "Start on the whole screen (F11 toggles)");
    play->add_flag("--no-vsync", options->noVsync, "Do not wait for the display's refresh");
    AddSessionOptions(*play, options->session);
    play->callback([options] {
        int code = RunPlay(*options);
        if (code != 0) throw CLI::RuntimeError(code);
    });
}

} // namespace holdout

#include "app/PlayCommand.h"

#include "app/AppIcon.h"
#include "app/Network.h"
#include "app/Session.h"
#include "app/WindowMemory.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/SettingsStore.h"
#include "engine/input/ControlsFile.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/openal/OpenAlBackend.h"
#include "engine/render/PngWriter.h"

#include <algorithm>
#include <csignal>
#include <cstdio>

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
    uint16_t port = kGamePort;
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

// Everything the frames use. The frame function owns it: in the browser, Run returns at once and
// the page goes on calling frames after the command has returned.
struct Game {
    std::unique_ptr<engine::GameWindow> window;
    std::unique_ptr<Session> session; // after the window: the world's textures go before the context does
    bool saved = true;
};

// The time since the last frame, at most a tenth of a second: a frame held up (a window being
// dragged, a tab in the background) does not throw everything forward at once.
float FrameTime(engine::GameWindow& window, double& previous) {
    double now = window.Now();
    float dt = static_cast<float>(std::clamp(now - previous, 0.0, 0.1));
    previous = now;
    return dt;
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
    auto game = std::make_shared<Game>();
    game->window = engine::GameWindow::Open(ChooseWindow(o), error);
    if (!game->window) {
        std::fprintf(stderr, "holdout play: %s\n", error.c_str());
        return 1;
    }
    engine::GameWindow& window = *game->window;
    engine::Graphics::SetDevice(&window.device());
    engine::Graphics::SetScreenSize(window.framebufferSize());
    game->session = std::make_unique<Session>(o.session);
    for (auto& entry : o.session.settings)
        if (auto failure = ApplySetting(entry)) {
            engine::Log::Error(*failure);
            return 2;
        }
    engine::World& world = game->session->world();
    // Devices before the first scene, so what it starts is heard and its first frame reads the keys.
    // Without a sound device the game plays on silently (one warning says so).
    world.RequireSystem<engine::AudioSystem>().SetBackend(engine::OpenSoundDevice());
    auto& input = world.RequireSystem<engine::InputSystem>();
    input.SetBackend(window.input());
    input.LoadControls(engine::ControlsFile::DefaultPath());
    InstallNetwork(world, o.port, "");
    if (auto failure = game->session->Start(o.scene)) {
        std::fprintf(stderr, "holdout play: %s\n", failure->c_str());
        return 1;
    }
    if (o.frames) {
        // A fixed frame time makes a screenshot the same on every machine, and the frames run
        // as fast as they can.
        long long frame = 0;
        window.Run(
            [game, frame, frames = *o.frames, screenshot = o.screenshot]() mutable {
                if (frame == frames || !KeepPlaying()) return false;
                bool last = ++frame == frames;
                return engine::FrameLoop::RunFrame(game->session->world(), *game->window, 1.0f / 60.0f, [&] {
                    if (last && screenshot) game->saved = SaveScreenshot(*game->window, *screenshot);
                });
            },
            [] { return 0; });
        return game->saved ? 0 : 1;
    }
    double previous = window.Now();
    window.Run(
        [game, previous]() mutable {
            if (KeepPlaying() && engine::FrameLoop::RunFrame(game->session->world(), *game->window,
                                                             FrameTime(*game->window, previous)))
                return true;
            // The game ends (never in a browser page, which cannot close itself).
            WindowMemory::Remember(game->window->geometry(), game->window->fullscreen());
            return false;
        },
        [game] { return std::max(1, game->session->world().time().targetFrameRate); });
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
    play->add_option("--port", options->port,
                     "Port a hosted two-device game takes (default 27960; searches are answered on the next)")
        ->check(CLI::Range(1, 65534));
    play->add_flag("--no-vsync", options->noVsync, "Do not wait for the display's refresh");
    AddSessionOptions(*play, options->session);
    play->callback([options] {
        int code = RunPlay(*options);
        if (code != 0) throw CLI::RuntimeError(code);
    });
}

} // namespace holdout

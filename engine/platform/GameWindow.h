#pragma once

#include "engine/platform/Backend.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class InputBackend;

struct WindowOptions {
    std::string title = "Holdout";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool visible = true;
};

// Where the game is played: a desktop window (DesktopBackend) or, in the web build, the page's
// canvas (WebBackend). A build has exactly one of them.
class GameWindow : public Backend {
public:
    // Nothing, with the reason in `error`, when no window can be opened (no display, no page).
    static std::unique_ptr<GameWindow> Open(const WindowOptions& options, std::string& error);

    // The window's keys, mouse, fingers and gamepads, for the input module.
    virtual std::shared_ptr<InputBackend> input() const = 0;
    // Between a window and the whole screen (F11 does it too).
    virtual void ToggleFullscreen() = 0;
    // Calls `frame` once a frame until it returns false. The desktop loops here and sleeps off
    // what is left of each frame at `framesPerSecond()` (0: no pause at all). A browser may not be
    // held up: there the page's animation callback calls `frame`, Run returns at once, and `frame`,
    // with everything it holds, lives on until it returns false.
    virtual void Run(std::function<bool()> frame, std::function<int()> framesPerSecond) = 0;
};

} // namespace engine

#pragma once

#include "engine/platform/Backend.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class InputBackend;

// Where the window stands and how big it is when it is not on the whole screen, in screen
// coordinates.
struct WindowGeometry {
    std::optional<int> x, y; // nothing: where the window system puts it
    int width = 1280;
    int height = 720;
};

struct WindowOptions {
    std::string title = "Holdout";
    WindowGeometry geometry;
    bool fullscreen = false;
    bool vsync = true;
    bool visible = true;
    // The picture's proportions, kept with bars when the window has others.
    float aspect = 16.0f / 9.0f;
    // A square RGBA picture, top row first, for the title bar and the task bar; empty for none.
    int iconSize = 0;
    std::vector<uint8_t> iconRgba;
};

// Where the game is played: a desktop window (DesktopBackend) or, in the web build, the page's
// canvas (WebBackend). A build has exactly one of them.
class GameWindow : public Backend {
public:
    // Nothing, with the reason in `error`, when no window can be opened (no display, no page).
    static std::unique_ptr<GameWindow> Open(const WindowOptions& options, std::string& error);

    // The window's keys, mouse, fingers and gamepads, for the input module.
    virtual std::shared_ptr<InputBackend> input() const = 0;
    // Between a window and the whole screen (F11 does it too, and the application's full-screen
    // request).
    virtual void ToggleFullscreen() = 0;
    virtual void SetFullscreen(bool on) = 0;
    virtual bool fullscreen() const = 0;
    // The window's place and size when it is a window (the last ones before it went full screen).
    virtual WindowGeometry geometry() const = 0;
    // Calls `frame` once a frame until it returns false. The desktop loops here and sleeps off
    // what is left of each frame at `framesPerSecond()` (0: no pause at all). A browser may not be
    // held up: there the page's animation callback calls `frame`, Run returns at once, and `frame`,
    // with everything it holds, lives on until it returns false.
    virtual void Run(std::function<bool()> frame, std::function<int()> framesPerSecond) = 0;
};

} // namespace engine

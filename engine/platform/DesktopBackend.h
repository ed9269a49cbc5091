#pragma once

#include "engine/platform/Backend.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct GLFWwindow;

namespace engine {

class GlesDevice;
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

// A resizable GLFW window with an OpenGL ES 2.0 context that draws the picture letterboxed. F11
// (or the application's full-screen request) switches between a window and the whole monitor.
class DesktopBackend final : public Backend {
public:
    // Nothing, with the reason in `error`, when no window can be opened (no display).
    static std::unique_ptr<DesktopBackend> Open(const WindowOptions& options, std::string& error);
    ~DesktopBackend() override;

    bool PollEvents() override;
    ScreenSize framebufferSize() const override;
    ScreenSize pictureSize() const override;
    GpuDevice& device() override;
    void Present() override;
    double Now() const override;

    void ToggleFullscreen();
    void SetFullscreen(bool on);
    bool fullscreen() const;
    // The window's place and size when it is a window (the last ones before it went full screen).
    WindowGeometry geometry() const;
    // The window's keys, mouse and gamepads, for the input module.
    std::shared_ptr<InputBackend> input() const;

private:
    DesktopBackend() = default;
    static void KeyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);

    GLFWwindow* window_ = nullptr;
    std::unique_ptr<GlesDevice> device_;
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 1280, windowedH_ = 720;
    float aspect_ = 16.0f / 9.0f;
};

} // namespace engine

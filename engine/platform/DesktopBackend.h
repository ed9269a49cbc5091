#pragma once

#include "engine/platform/GameWindow.h"

#include <memory>
#include <string>

struct GLFWwindow;

namespace engine {

class GlesDevice;

// A resizable GLFW window with an OpenGL ES 2.0 context that draws the picture letterboxed. F11
// (or the application's full-screen request) switches between a window and the whole monitor.
class DesktopBackend final : public GameWindow {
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

    void ToggleFullscreen() override;
    void SetFullscreen(bool on) override;
    bool fullscreen() const override;
    WindowGeometry geometry() const override;
    std::shared_ptr<InputBackend> input() const override;
    void Run(std::function<bool()> frame, std::function<int()> framesPerSecond) override;

private:
    DesktopBackend() = default;
    static void KeyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);

    GLFWwindow* window_ = nullptr;
    std::unique_ptr<GlesDevice> device_;
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 1280, windowedH_ = 720;
    float aspect_ = 16.0f / 9.0f;
};

} // namespace engine

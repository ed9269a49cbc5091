#pragma once

#include "engine/platform/GameWindow.h"

#include <memory>
#include <optional>
#include <string>

struct GLFWwindow;
struct EmscriptenFullscreenChangeEvent;

namespace engine {

class GlesDevice;
class WebInput;

// The game in a browser page: the web toolchain's GLFW layer over the page's canvas with a WebGL 1
// context, the page's input, its full-screen mode, and the frame loop run by the browser (one
// frame an animation callback). The page keeps the canvas at the picture's proportions, so the
// picture is the whole canvas. It reports the platform as Web, opens addresses in a new tab,
// writes the player's stored progress back to the browser's storage after every save, and gives
// the picture back when the browser takes the WebGL context away and returns it.
class WebBackend final : public GameWindow {
public:
    // Nothing, with the reason in `error`, outside a browser page (node) or without WebGL.
    static std::unique_ptr<WebBackend> Open(const WindowOptions& options, std::string& error);
    ~WebBackend() override;

    bool PollEvents() override;
    ScreenSize framebufferSize() const override;
    GpuDevice& device() override;
    void Present() override;
    double Now() const override;

    std::shared_ptr<InputBackend> input() const override;
    void ToggleFullscreen() override;
    void SetFullscreen(bool on) override;
    bool fullscreen() const override;
    WindowGeometry geometry() const override;
    void Run(std::function<bool()> frame, std::function<int()> framesPerSecond) override;

    // For checking what the page does when the game fails: the next frame throws `what` from
    // inside the game's frame, as a fault of the game would (Module.holdoutFailNextFrame).
    static void FailNextFrame(std::string what);

private:
    WebBackend() = default;
    static void Step(void* self);
    static void StopAfterFailure(const char* what);
    static void KeyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);
    static int OnContextEvent(int type, const void* event, void* self);
    static int OnFullscreenChange(int type, const EmscriptenFullscreenChangeEvent* event, void* self);
    // The drawing buffer follows the canvas's size on the page (the page keeps its proportions).
    void FitCanvas();

    GLFWwindow* window_ = nullptr;
    ScreenSize size_;
    std::unique_ptr<GlesDevice> device_;
    std::shared_ptr<WebInput> input_;
    std::function<bool()> frame_;
    static inline std::optional<std::string> pendingFailure_;
};

} // namespace engine

#include "engine/platform/DesktopBackend.h"

#include "engine/core/Application.h"
#include "engine/platform/GlesDevice.h"
#include "engine/platform/GlfwInputBackend.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <chrono>
#include <thread>

namespace engine {

namespace {
int gOpenWindows = 0;
std::string gLastGlfwError;
void RememberError(int, const char* text) {
    gLastGlfwError = text ? text : "unknown error";
}
} // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, std::string& error) {
    return DesktopBackend::Open(options, error);
}

std::unique_ptr<DesktopBackend> DesktopBackend::Open(const WindowOptions& o, std::string& error) {
    glfwSetErrorCallback(RememberError);
    if (gOpenWindows == 0 && !glfwInit()) {
        error = "cannot start the window system (" + gLastGlfwError + "); is DISPLAY set?";
        return nullptr;
    }
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, o.visible ? GLFW_TRUE : GLFW_FALSE);
    GLFWmonitor* monitor = o.fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    int w = o.width, h = o.height;
    if (monitor)
        if (const GLFWvidmode* mode = glfwGetVideoMode(monitor)) w = mode->width, h = mode->height;
    GLFWwindow* window = glfwCreateWindow(w, h, o.title.c_str(), monitor, nullptr);
    if (!window) {
        // Some drivers only offer GL ES through EGL.
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        window = glfwCreateWindow(w, h, o.title.c_str(), monitor, nullptr);
    }
    if (!window) {
        error = "cannot open an OpenGL ES 2.0 window (" + gLastGlfwError + ")";
        if (gOpenWindows == 0) glfwTerminate();
        return nullptr;
    }
    ++gOpenWindows;
    glfwMakeContextCurrent(window);
    glfwSwapInterval(o.vsync ? 1 : 0);
    std::unique_ptr<DesktopBackend> backend(new DesktopBackend());
    backend->window_ = window;
    backend->windowedW_ = o.width;
    backend->windowedH_ = o.height;
    backend->device_ = std::make_unique<GlesDevice>();
    if (!backend->device_->ok()) {
        error = "the OpenGL ES context cannot compile the sprite shader: " + backend->device_->errorText();
        return nullptr;
    }
    // The input is read once a frame; sticky state keeps a press that was let go again before
    // the next frame (a quick tap of Escape, a short click) until that frame has seen it.
    glfwSetInputMode(window, GLFW_STICKY_KEYS, GLFW_TRUE);
    glfwSetInputMode(window, GLFW_STICKY_MOUSE_BUTTONS, GLFW_TRUE);
    glfwSetWindowUserPointer(window, backend.get());
    glfwSetKeyCallback(window, KeyCallback);
    Application::Get().SetPlatform(PlatformKind::Desktop);
    return backend;
}

DesktopBackend::~DesktopBackend() {
    if (device_ && &Graphics::device() == device_.get()) Graphics::SetDevice(nullptr);
    device_.reset(); // its GL objects go while the context is still current
    if (window_) {
        glfwDestroyWindow(window_);
        if (--gOpenWindows == 0) glfwTerminate();
    }
}

void DesktopBackend::KeyCallback(GLFWwindow* win, int key, int, int action, int) {
    auto* self = static_cast<DesktopBackend*>(glfwGetWindowUserPointer(win));
    if (key == GLFW_KEY_F11 && action == GLFW_PRESS) self->ToggleFullscreen();
}

void DesktopBackend::ToggleFullscreen() {
    if (glfwGetWindowMonitor(window_)) {
        glfwSetWindowMonitor(window_, nullptr, windowedX_, windowedY_, windowedW_, windowedH_,
                             GLFW_DONT_CARE);
        return;
    }
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (!mode) return;
    glfwGetWindowPos(window_, &windowedX_, &windowedY_);
    glfwGetWindowSize(window_, &windowedW_, &windowedH_);
    glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
}

bool DesktopBackend::PollEvents() {
    glfwPollEvents();
    return !glfwWindowShouldClose(window_);
}

ScreenSize DesktopBackend::framebufferSize() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window_, &w, &h);
    return {w, h};
}

GpuDevice& DesktopBackend::device() {
    return *device_;
}

std::shared_ptr<InputBackend> DesktopBackend::input() const {
    return std::make_shared<GlfwInputBackend>(window_);
}

void DesktopBackend::Present() {
    glfwSwapBuffers(window_);
}

double DesktopBackend::Now() const {
    return glfwGetTime();
}

void DesktopBackend::Run(std::function<bool()> frame, std::function<int()> framesPerSecond) {
    for (;;) {
        double start = Now();
        if (!frame()) return;
        // Vsync usually paces the loop; without it, sleep off what is left of the frame here,
        // between frames, never inside one.
        int fps = framesPerSecond();
        if (fps <= 0) continue;
        double spare = 1.0 / fps - (Now() - start);
        if (spare > 0.001) std::this_thread::sleep_for(std::chrono::duration<double>(spare - 0.0005));
    }
}

} // namespace engine

/*
 * Opens a GLFW window with an OpenGL ES context, connects it to the application's full-screen and
 * link requests, and paces the frame loop. Open sets everything up in a fixed order: library,
 * window, current context, device, callbacks; the destructor takes it down in reverse. Each
 * PollEvents passes the current letterboxed area to the device, so a resize counts from the frame
 * about to be drawn. The windowed position and size are kept aside while the window is full
 * screen.
 */
#include "engine/platform/DesktopBackend.h"

#include "engine/core/Application.h"
#include "engine/platform/BrowserLauncher.h"
#include "engine/platform/GlesDevice.h"
#include "engine/platform/GlfwInputBackend.h"
#include "engine/platform/Letterbox.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <chrono>
#include <thread>

namespace engine {

namespace {
// GLFW is started for the first window and shut down after the last one, so this count must match
// the windows that exist.
int gOpenWindows = 0;
std::string gLastGlfwError;
// GLFW reports failures through this callback, so the text is copied here for Open to put in its
// own error message.
void RememberError(int, const char* text) {
    gLastGlfwError = text ? text : "unknown error";
}
} // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, std::string& error) {
    return DesktopBackend::Open(options, error);
}

std::unique_ptr<DesktopBackend> DesktopBackend::Open(const WindowOptions& o, std::string& error) {
    // Set before glfwInit, so that a failed start leaves its reason too.
    glfwSetErrorCallback(RememberError);
    if (gOpenWindows == 0 && !glfwInit()) {
        error = "cannot start the window system (" + gLastGlfwError + "); is DISPLAY set?";
        return nullptr;
    }
    // Hints last from one window to the next; without the reset, the EGL choice below would carry
    // over to a later Open.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, o.visible ? GLFW_TRUE : GLFW_FALSE);
    // Stays null when there is no primary monitor, and then the window opens as a normal one.
    GLFWmonitor* monitor = o.fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    int w = o.geometry.width, h = o.geometry.height;
    // Taking the monitor's current mode avoids switching its resolution.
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
    // Counted before the backend takes the window, so the destructor's decrement is right for a
    // later failure as well.
    ++gOpenWindows;
    glfwMakeContextCurrent(window);
    // Applies to the current context, so it has to follow glfwMakeContextCurrent.
    glfwSwapInterval(o.vsync ? 1 : 0);
    std::unique_ptr<DesktopBackend> backend(new DesktopBackend());
    backend->window_ = window;
    backend->aspect_ = o.aspect;
    backend->windowedW_ = o.geometry.width;
    backend->windowedH_ = o.geometry.height;
    // A position counts only when both coordinates are given; otherwise the place the window
    // system chose is read back.
    if (o.geometry.x && o.geometry.y) {
        backend->windowedX_ = *o.geometry.x;
        backend->windowedY_ = *o.geometry.y;
        if (!monitor) glfwSetWindowPos(window, *o.geometry.x, *o.geometry.y);
    } else if (!monitor) {
        glfwGetWindowPos(window, &backend->windowedX_, &backend->windowedY_);
    }
    // The pixel data must fit the stated size exactly: an icon of size 32 needs 32 * 32 * 4 = 4096
    // bytes. Anything else is skipped without an error.
    if (o.iconSize > 0 && o.iconRgba.size() == static_cast<size_t>(o.iconSize) * o.iconSize * 4) {
        GLFWimage icon{o.iconSize, o.iconSize, const_cast<unsigned char*>(o.iconRgba.data())};
        glfwSetWindowIcon(window, 1, &icon);
    }
    // The constructor compiles shaders, so the context must already be current. On failure,
    // destroying `backend` closes the window.
    backend->device_ = std::make_unique<GlesDevice>();
    if (!backend->device_->ok()) {
        error = "the OpenGL ES context cannot compile the sprite shader: " + backend->device_->errorText();
        return nullptr;
    }
    // The input is read once a frame; sticky state keeps a press that was let go again before
    // the next frame (a quick tap of Escape, a short click) until that frame has seen it.
    glfwSetInputMode(window, GLFW_STICKY_KEYS, GLFW_TRUE);
    glfwSetInputMode(window, GLFW_STICKY_MOUSE_BUTTONS, GLFW_TRUE);
    // KeyCallback uses this pointer without a check, so it is set before the callback is
    // installed.
    glfwSetWindowUserPointer(window, backend.get());
    glfwSetKeyCallback(window, KeyCallback);
    Application& app = Application::Get();
    app.SetPlatform(PlatformKind::Desktop);
    app.NoteFullScreen(monitor != nullptr);
    DesktopBackend* self = backend.get();
    // Holds a plain pointer to the backend; the destructor clears the handler before that pointer
    // goes stale.
    app.SetFullScreenHandler([self](bool on) { self->SetFullscreen(on); });
    app.SetUrlHandler([](const std::string& url) { OpenInBrowser(url); });
    return backend;
}

DesktopBackend::~DesktopBackend() {
    Application::Get().SetFullScreenHandler(nullptr);
    Application::Get().SetUrlHandler(nullptr);
    // Graphics may have been given another device since, and that one is left in place.
    if (device_ && &Graphics::device() == device_.get()) Graphics::SetDevice(nullptr);
    device_.reset(); // its GL objects go while the context is still current
    if (window_) {
        glfwDestroyWindow(window_);
        if (--gOpenWindows == 0) glfwTerminate();
    }
}

void DesktopBackend::KeyCallback(GLFWwindow* win, int key, int, int action, int) {
    auto* self = static_cast<DesktopBackend*>(glfwGetWindowUserPointer(win));
    // Reacts to the press alone, so holding the key down does not flip the mode repeatedly.
    if (key == GLFW_KEY_F11 && action == GLFW_PRESS) self->ToggleFullscreen();
}

void DesktopBackend::ToggleFullscreen() {
    SetFullscreen(!fullscreen());
}

bool DesktopBackend::fullscreen() const {
    return glfwGetWindowMonitor(window_) != nullptr;
}

void DesktopBackend::SetFullscreen(bool on) {
    if (on == fullscreen()) {
        // Nothing to switch, but the application is still told, so its own record agrees with the
        // window.
        Application::Get().NoteFullScreen(on);
        return;
    }
    if (!on) {
        glfwSetWindowMonitor(window_, nullptr, windowedX_, windowedY_, windowedW_, windowedH_,
                             GLFW_DONT_CARE);
    } else {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        if (!mode) return;
        // Saved before the switch, since afterwards GLFW would report the full-screen position and
        // size.
        glfwGetWindowPos(window_, &windowedX_, &windowedY_);
        glfwGetWindowSize(window_, &windowedW_, &windowedH_);
        glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    }
    // Reports the state the window really ended up in, not the one asked for.
    Application::Get().NoteFullScreen(fullscreen());
}

// Full screen, this gives the saved rectangle; otherwise it asks the window, so moves and resizes
// by the player are included.
WindowGeometry DesktopBackend::geometry() const {
    WindowGeometry g{windowedX_, windowedY_, windowedW_, windowedH_};
    if (!fullscreen()) {
        int x = 0, y = 0;
        glfwGetWindowPos(window_, &x, &y);
        g.x = x;
        g.y = y;
        glfwGetWindowSize(window_, &g.width, &g.height);
    }
    return g;
}

bool DesktopBackend::PollEvents() {
    glfwPollEvents();
    ScreenSize frame = framebufferSize();
    device_->SetPictureArea(frame.width, frame.height, Letterbox(frame.width, frame.height, aspect_));
    return !glfwWindowShouldClose(window_);
}

ScreenSize DesktopBackend::framebufferSize() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window_, &w, &h);
    return {w, h};
}

// Uses the same Letterbox call as PollEvents, because the device draws bars only when the frame's
// size equals the picture area it was given.
ScreenSize DesktopBackend::pictureSize() const {
    ScreenSize frame = framebufferSize();
    PictureArea picture = Letterbox(frame.width, frame.height, aspect_);
    return {picture.width, picture.height};
}

GpuDevice& DesktopBackend::device() {
    return *device_;
}

std::shared_ptr<InputBackend> DesktopBackend::input() const {
    return std::make_shared<GlfwInputBackend>(window_, aspect_);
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
        // At 60 frames per second a frame has about 16.7 ms; if 6 ms are used, 10.7 are left and
        // the thread sleeps about 10.2. The half millisecond held back allows for waking late, and
        // a rest of 1 ms or less is not slept at all.
        double spare = 1.0 / fps - (Now() - start);
        if (spare > 0.001) std::this_thread::sleep_for(std::chrono::duration<double>(spare - 0.0005));
    }
}

} // namespace engine

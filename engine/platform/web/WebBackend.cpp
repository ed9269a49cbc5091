#include "engine/platform/web/WebBackend.h"

#include "engine/core/Application.h"
#include "engine/data/SettingsStore.h"
#include "engine/platform/GlesDevice.h"
#include "engine/platform/web/PageElements.h"
#include "engine/platform/web/WebInput.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <algorithm>
#include <cmath>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <exception>
#include <stdexcept>

namespace engine {

namespace {

// The page's side of the backend, in JavaScript (kept as written: the formatter does not know it).
// clang-format off

// In a tab of its own that cannot reach back to the game (the application lets only web
// addresses through).
EM_JS(void, OpenInNewTab, (const char* address), {
    window.open(UTF8ToString(address), "_blank", "noopener");
});

// The stored progress lives in memory while the page runs; user-data.js copies it to the
// browser's storage.
EM_JS(void, WriteBackUserData, (), {
    if (Module.holdoutUserData) Module.holdoutUserData.writeBack();
});

EM_JS(int, InBrowserPage, (), {
    return typeof document !== "undefined" && !!Module["canvas"];
});

// The page hides its loading screen at the first frame and counts frames for its own display.
EM_JS(void, FramePresented, (), {
    Module.framesPresented = (Module.framesPresented || 0) + 1;
    if (Module.framesPresented === 1 && Module.onFirstFrame) Module.onFirstFrame();
});

// A phone or a tablet: the page's main pointer is a finger. A desktop's touch screen keeps the
// mouse as its main pointer.
EM_JS(int, PlayedByTouch, (), {
    return typeof matchMedia === "function" && matchMedia("(pointer: coarse)").matches ? 1 : 0;
});

// A failure no frame can recover from ends the frame loop; the page says so over the picture
// (onGameStopped) and in the console, instead of leaving the last frame standing as if it hung.
EM_JS(void, ReportStopped, (const char* what), {
    var text = UTF8ToString(what);
    console.error("The game stopped: " + text);
    if (Module.onGameStopped) Module.onGameStopped(text);
});

// clang-format on

// GLFW hears a key first. A full-screen request made there (F11) is held back, as browsers grant
// one only inside their own event handlers: this listener of the same key press is one, and the
// web toolchain carries out held-back requests in it.
EM_BOOL LetHeldRequestsRun(int, const EmscriptenKeyboardEvent*, void*) {
    return EM_FALSE;
}

WebBackend* Of(GLFWwindow* window) {
    return static_cast<WebBackend*>(glfwGetWindowUserPointer(window));
}

} // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, std::string& error) {
    return WebBackend::Open(options, error);
}

std::unique_ptr<WebBackend> WebBackend::Open(const WindowOptions& o, std::string& error) {
    if (!InBrowserPage()) {
        error = "the game is played in its web page (index.html); outside a browser only `holdout sim` runs";
        return nullptr;
    }
    if (!glfwInit()) {
        error = "the page's window layer did not start";
        return nullptr;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    // The sprites need colour only. An opaque canvas without depth and stencil is the cheapest the
    // browser can draw and put on the page (with software WebGL every buffer costs).
    glfwWindowHint(GLFW_ALPHA_BITS, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    GLFWwindow* window =
        glfwCreateWindow(o.geometry.width, o.geometry.height, o.title.c_str(), nullptr, nullptr);
    if (!window) {
        error = "this browser gives the page no WebGL";
        glfwTerminate();
        return nullptr;
    }
    glfwMakeContextCurrent(window);
    std::unique_ptr<WebBackend> backend(new WebBackend());
    backend->window_ = window;
    backend->size_ = {o.geometry.width, o.geometry.height};
    backend->device_ = std::make_unique<GlesDevice>();
    if (!backend->device_->ok()) {
        error = "WebGL cannot compile the sprite shader: " + backend->device_->errorText();
        return nullptr;
    }
    backend->input_ = std::make_shared<WebInput>();
    glfwSetWindowUserPointer(window, backend.get());
    glfwSetKeyCallback(window, KeyCallback);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, LetHeldRequestsRun);
    // Answered (true) so that the browser gives the context back; the frames go on meanwhile,
    // drawing to nothing.
    emscripten_set_webglcontextlost_callback(kCanvasElement, backend.get(), EM_TRUE, OnContextEvent);
    emscripten_set_webglcontextrestored_callback(kCanvasElement, backend.get(), EM_TRUE, OnContextEvent);
    emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, backend.get(), EM_TRUE,
                                             OnFullscreenChange);
    Application& app = Application::Get();
    app.SetPlatform(PlatformKind::Web);
    app.SetTouchScreen(PlayedByTouch() != 0);
    app.SetUrlHandler([](const std::string& url) { OpenInNewTab(url.c_str()); });
    WebBackend* self = backend.get();
    app.SetFullScreenHandler([self](bool on) { self->SetFullscreen(on); });
    // A wish for the whole screen kept from last time waits for the player's first key or click.
    if (o.fullscreen) backend->SetFullscreen(true);
    SettingsStore::Get().SetSavedHandler(WriteBackUserData);
    backend->FitCanvas();
    return backend;
}

WebBackend::~WebBackend() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_webglcontextlost_callback(kCanvasElement, nullptr, EM_TRUE, nullptr);
    emscripten_set_webglcontextrestored_callback(kCanvasElement, nullptr, EM_TRUE, nullptr);
    emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
    SettingsStore::Get().SetSavedHandler(nullptr);
    Application::Get().SetUrlHandler(nullptr);
    Application::Get().SetFullScreenHandler(nullptr);
    if (device_ && &Graphics::device() == device_.get()) Graphics::SetDevice(nullptr);
    input_.reset();
    device_.reset();
    if (window_) {
        glfwSetKeyCallback(window_, nullptr);
        glfwDestroyWindow(window_);
        glfwTerminate();
    }
}

void WebBackend::KeyCallback(GLFWwindow* window, int key, int, int action, int) {
    WebBackend* self = Of(window);
    if (!self || action == GLFW_REPEAT) return;
    self->input_->Key(key, action == GLFW_PRESS);
    if (key == GLFW_KEY_F11 && action == GLFW_PRESS) self->ToggleFullscreen();
}

void WebBackend::FitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvasElement, &cssWidth, &cssHeight);
    if (cssWidth < 1 || cssHeight < 1) return; // not laid out yet
    // Sharp on high-density screens, but no more than twice the page's pixels: software WebGL
    // and small phones pay for every pixel drawn.
    const double density = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, 2.0);
    ScreenSize wanted{std::max(1, static_cast<int>(std::lround(cssWidth * density))),
                      std::max(1, static_cast<int>(std::lround(cssHeight * density)))};
    if (wanted.width != size_.width || wanted.height != size_.height) {
        emscripten_set_canvas_element_size(kCanvasElement, wanted.width, wanted.height);
        size_ = wanted;
    }
    input_->SetCanvas({static_cast<float>(size_.width), static_cast<float>(size_.height)},
                      {static_cast<float>(cssWidth), static_cast<float>(cssHeight)});
}

bool WebBackend::PollEvents() {
    if (pendingFailure_) {
        std::string what = std::move(*pendingFailure_);
        pendingFailure_.reset();
        throw std::runtime_error(what);
    }
    // The browser has delivered this frame's events already; what is left is to follow the
    // page's size and to read the gamepads.
    FitCanvas();
    input_->SampleGamepads();
    return true;
}

ScreenSize WebBackend::framebufferSize() const {
    return size_;
}

GpuDevice& WebBackend::device() {
    return *device_;
}

void WebBackend::Present() {
    // The browser shows the frame when the animation callback returns.
    input_->EndFrame();
    FramePresented();
}

double WebBackend::Now() const {
    return emscripten_get_now() / 1000.0;
}

std::shared_ptr<InputBackend> WebBackend::input() const {
    return input_;
}

void WebBackend::ToggleFullscreen() {
    SetFullscreen(!fullscreen());
}

bool WebBackend::fullscreen() const {
    EmscriptenFullscreenChangeEvent status;
    return emscripten_get_fullscreen_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.isFullscreen;
}

void WebBackend::SetFullscreen(bool on) {
    if (on == fullscreen()) {
        Application::Get().NoteFullScreen(on);
        return;
    }
    if (!on) {
        emscripten_exit_fullscreen();
        return;
    }
    // A browser grants full screen only while it handles a key or a click; a request made during
    // a frame (a button of the options window) waits for the player's next key or click.
    emscripten_request_fullscreen(kStageElement, EM_TRUE);
}

// The browser has its own ways in and out of full screen (Escape, its menu): the application
// hears of each change.
int WebBackend::OnFullscreenChange(int, const EmscriptenFullscreenChangeEvent* event, void*) {
    Application::Get().NoteFullScreen(event->isFullscreen);
    return EM_FALSE;
}

// A page has no place on the screen of its own; its canvas is the size the page gives it.
WindowGeometry WebBackend::geometry() const {
    return {std::nullopt, std::nullopt, size_.width, size_.height};
}

void WebBackend::Run(std::function<bool()> frame, std::function<int()>) {
    frame_ = std::move(frame);
    // 0: at the browser's own pace; false: return now instead of unwinding the caller's stack.
    emscripten_set_main_loop_arg(Step, this, 0, EM_FALSE);
}

void WebBackend::Step(void* arg) {
    auto* self = static_cast<WebBackend*>(arg);
    try {
        if (self->frame_()) return;
    } catch (const std::exception& e) {
        StopAfterFailure(e.what());
        return;
    } catch (...) {
        StopAfterFailure("a failure without a message");
        return;
    }
    emscripten_cancel_main_loop();
    // The frame function may own this backend; it goes last, and nothing here is touched after.
    std::function<bool()> finished = std::move(self->frame_);
}

// What the failure left stays as it is (it is not taken down, which could fail again); no frame
// runs any more.
void WebBackend::StopAfterFailure(const char* what) {
    emscripten_cancel_main_loop();
    ReportStopped(what);
}

void WebBackend::FailNextFrame(std::string what) {
    pendingFailure_ = std::move(what);
}

int WebBackend::OnContextEvent(int type, const void*, void* arg) {
    auto* self = static_cast<WebBackend*>(arg);
    if (type == EMSCRIPTEN_EVENT_WEBGLCONTEXTRESTORED) self->device_->Restore();
    return EM_TRUE;
}

} // namespace engine

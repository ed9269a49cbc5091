#include "engine/platform/web/WebInput.h"

#include "engine/platform/web/PageElements.h"

#include <algorithm>
#include <cstring>
#include <emscripten/html5.h>

namespace engine {

namespace {

WebInput& Of(void* user) {
    return *static_cast<WebInput*>(user);
}

// The browser numbers the middle button 1 and the right one 2; GLFW the other way round.
int GlfwButton(unsigned short browserButton) {
    switch (browserButton) {
    case 0:
        return mouse::Left;
    case 1:
        return mouse::Middle;
    case 2:
        return mouse::Right;
    default:
        return -1;
    }
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    WebInput& input = Of(user);
    if (type != EMSCRIPTEN_EVENT_MOUSEUP)
        input.MouseMoved({static_cast<float>(e->targetX), static_cast<float>(e->targetY)});
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN || type == EMSCRIPTEN_EVENT_MOUSEUP)
        input.MouseButton(GlfwButton(e->button), type == EMSCRIPTEN_EVENT_MOUSEDOWN);
    return EM_FALSE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    const bool down = type == EMSCRIPTEN_EVENT_TOUCHSTART || type == EMSCRIPTEN_EVENT_TOUCHMOVE;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged)
            Of(user).Finger(t.identifier, {static_cast<float>(t.targetX), static_cast<float>(t.targetY)},
                            down);
    }
    // Handled here: no page scrolling or zooming, and no mouse clicks made up from the taps.
    return EM_TRUE;
}

// The standard gamepad layout's buttons in GLFW's order (pad::A .. pad::DpadLeft).
constexpr int kStandardButton[pad::ButtonCount] = {0, 1, 2, 3, 4, 5, 8, 9, 16, 10, 11, 12, 15, 13, 14};
constexpr int kLeftTriggerButton = 6, kRightTriggerButton = 7;

} // namespace

WebInput::WebInput() {
    emscripten_set_mousedown_callback(kCanvasElement, this, true, OnMouse);
    emscripten_set_mousemove_callback(kCanvasElement, this, true, OnMouse);
    // A button let go outside the canvas is let go all the same.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnMouse);
    emscripten_set_touchstart_callback(kCanvasElement, this, true, OnTouch);
    emscripten_set_touchmove_callback(kCanvasElement, this, true, OnTouch);
    emscripten_set_touchend_callback(kCanvasElement, this, true, OnTouch);
    emscripten_set_touchcancel_callback(kCanvasElement, this, true, OnTouch);
}

WebInput::~WebInput() {
    emscripten_set_mousedown_callback(kCanvasElement, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(kCanvasElement, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_touchstart_callback(kCanvasElement, nullptr, true, nullptr);
    emscripten_set_touchmove_callback(kCanvasElement, nullptr, true, nullptr);
    emscripten_set_touchend_callback(kCanvasElement, nullptr, true, nullptr);
    emscripten_set_touchcancel_callback(kCanvasElement, nullptr, true, nullptr);
}

void WebInput::SetCanvas(Vec2 canvasPixels, Vec2 canvasOnPage) {
    canvasPixels_ = canvasPixels;
    if (canvasOnPage.x > 0 && canvasOnPage.y > 0)
        pageScale_ = {canvasPixels.x / canvasOnPage.x, canvasPixels.y / canvasOnPage.y};
}

void WebInput::SampleGamepads() {
    const bool sampled = emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS;
    const int count = sampled ? emscripten_get_num_gamepads() : 0;
    for (int j = 0; j < pad::MaxGamepads; ++j) {
        Pad& p = pads_[j];
        EmscriptenGamepadEvent e;
        // Only pads the browser lays out in the standard way can be read as a gamepad.
        p.present = j < count && emscripten_get_gamepad_status(j, &e) == EMSCRIPTEN_RESULT_SUCCESS &&
                    e.connected && std::strcmp(e.mapping, "standard") == 0;
        if (!p.present) continue;
        for (int b = 0; b < pad::ButtonCount; ++b)
            p.state.buttons[b] = kStandardButton[b] < e.numButtons && e.digitalButton[kStandardButton[b]];
        for (int a = 0; a < 4; ++a) p.state.axes[a] = a < e.numAxes ? static_cast<float>(e.axis[a]) : 0.0f;
        // Triggers are analogue buttons from 0 to 1 there, axes from -1 to 1 in GLFW.
        auto trigger = [&](int button) {
            return button < e.numButtons ? static_cast<float>(e.analogButton[button]) * 2 - 1 : -1.0f;
        };
        p.state.axes[pad::LeftTrigger] = trigger(kLeftTriggerButton);
        p.state.axes[pad::RightTrigger] = trigger(kRightTriggerButton);
    }
}

void WebInput::EndFrame() {
    for (Switch& k : keys_) k.latched = false;
    for (Switch& b : buttons_) b.latched = false;
    std::erase_if(fingers_, [](const Touch& t) { return t.lifted; });
    for (Touch& t : fingers_) t.seen = true;
}

bool WebInput::KeyDown(int key) const {
    if (key < 0 || key > key::Last) return false;
    return keys_[key].held || keys_[key].latched;
}

bool WebInput::MouseButtonDown(int button) const {
    if (button < 0 || button >= mouse::Count) return false;
    return buttons_[button].held || buttons_[button].latched;
}

std::vector<TouchPoint> WebInput::Touches() const {
    std::vector<TouchPoint> out;
    out.reserve(fingers_.size());
    for (const Touch& t : fingers_) out.push_back({t.id, t.position});
    return out;
}

bool WebInput::GamepadPresent(int joystick) const {
    return joystick >= 0 && joystick < pad::MaxGamepads && pads_[joystick].present;
}

bool WebInput::GetGamepadState(int joystick, GamepadState& state) const {
    if (!GamepadPresent(joystick)) return false;
    state = pads_[joystick].state;
    return true;
}

void WebInput::Key(int key, bool down) {
    if (key < 0 || key > key::Last) return;
    keys_[key].held = down;
    if (down) keys_[key].latched = true;
}

void WebInput::MouseButton(int button, bool down) {
    if (button < 0 || button >= mouse::Count) return;
    buttons_[button].held = down;
    if (down) buttons_[button].latched = true;
}

void WebInput::MouseMoved(Vec2 onPage) {
    cursor_ = ToCanvas(onPage);
}

void WebInput::Finger(long browserId, Vec2 onPage, bool down) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [&](const Touch& t) { return t.browserId == browserId && !t.lifted; });
    if (it == fingers_.end()) {
        if (!down) return;
        fingers_.push_back({browserId, FreeFingerId(), ToCanvas(onPage)});
        return;
    }
    it->position = ToCanvas(onPage);
    if (down) return;
    // A tap shorter than a frame stays in the list to the end of the next frame, so that frame
    // sees the finger go down, and the one after sees it go up.
    if (it->seen)
        fingers_.erase(it);
    else
        it->lifted = true;
}

Vec2 WebInput::ToCanvas(Vec2 onPage) const {
    return {onPage.x * pageScale_.x, onPage.y * pageScale_.y};
}

// The smallest number no finger down has: ids stay small and a finger keeps its own.
int WebInput::FreeFingerId() const {
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(), [&](const Touch& t) { return t.id == id; }))
            return id;
}

} // namespace engine

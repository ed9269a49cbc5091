#pragma once

#include "engine/input/InputBackend.h"

#include <array>
#include <vector>

namespace engine {

// The page's keys, mouse, fingers and gamepads for the input module. The browser hands events
// over between frames, so a key press or a click that ends before the next frame would be missed
// by reading the state alone: each press is kept (latched) until a frame has read it, then
// dropped in EndFrame. The same goes for a tap of a finger. Gamepads come through the browser's
// gamepad interface in its standard layout, put into GLFW's order.
class WebInput final : public InputBackend {
public:
    // Listens to the canvas's mouse and touch events. Keys come from the backend, which has them
    // from GLFW with GLFW's codes.
    WebInput();
    ~WebInput() override;
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // The canvas's size in drawing pixels and on the page: events give page pixels.
    void SetCanvas(Vec2 canvasPixels, Vec2 canvasOnPage);
    // Before a frame: a fresh reading of the gamepads.
    void SampleGamepads();
    // After a frame: presses and taps it has seen are let go.
    void EndFrame();

    bool KeyDown(int key) const override;
    bool MouseButtonDown(int button) const override;
    Vec2 CursorPosition() const override { return cursor_; }
    Vec2 WindowSize() const override { return canvasPixels_; }
    bool HasMouse() const override { return true; }
    std::vector<TouchPoint> Touches() const override;
    bool GamepadPresent(int joystick) const override;
    bool GetGamepadState(int joystick, GamepadState& state) const override;

    // What the event handlers report (public for the handlers, which are plain functions).
    void Key(int key, bool down);
    void MouseButton(int button, bool down);
    void MouseMoved(Vec2 onPage);
    void Finger(long browserId, Vec2 onPage, bool down);

private:
    struct Switch {
        bool held = false;
        bool latched = false; // went down since the last frame ended
    };
    struct Touch {
        long browserId = 0;
        int id = 0;
        Vec2 position;
        bool seen = false;   // a frame has read it
        bool lifted = false; // up before any frame read it: shown to that frame still
    };
    struct Pad {
        bool present = false;
        GamepadState state;
    };
    Vec2 ToCanvas(Vec2 onPage) const;
    int FreeFingerId() const;

    std::array<Switch, key::Last + 1> keys_{};
    std::array<Switch, mouse::Count> buttons_{};
    Vec2 cursor_;
    std::vector<Touch> fingers_;
    std::array<Pad, pad::MaxGamepads> pads_{};
    Vec2 canvasPixels_{1280, 720};
    Vec2 pageScale_{1, 1};
};

} // namespace engine

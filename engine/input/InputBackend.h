#pragma once

#include "engine/core/Math.h"
#include "engine/input/KeyCodes.h"

#include <vector>

namespace engine {

// GLFWgamepadstate, field for field: buttons indexed by pad::A .. pad::DpadLeft (1 = pressed),
// axes by pad::LeftX .. pad::RightTrigger in [-1, 1].
struct GamepadState {
    unsigned char buttons[pad::ButtonCount] = {};
    float axes[pad::AxisCount] = {};
};

// A finger on a touch screen, in window coordinates like the cursor.
struct TouchPoint {
    int id = 0; // 0 or more, the same for as long as the finger stays down
    Vec2 position;
};

// Where the input module reads the devices from. Each call maps onto one GLFW call so the desktop
// backend is a thin wrapper:
//   KeyDown(k)            glfwGetKey(window, k) == GLFW_PRESS      (k is a GLFW_KEY_* code, see KeyCodes.h)
//   MouseButtonDown(b)    glfwGetMouseButton(window, b) == GLFW_PRESS
//   CursorPosition()      glfwGetCursorPos: window coordinates, origin top-left, y down
//   WindowSize()          glfwGetWindowSize (the same units as the cursor)
//   HasMouse()            true on the desktop; false on a touch-only device
//   Touches()             fingers currently down (GLFW has none; the web backend fills them from touch
//   events) GamepadPresent(j)     glfwJoystickPresent(j) && glfwJoystickIsGamepad(j), j in 0 ..
//   pad::MaxGamepads-1 GetGamepadState(j,s)  glfwGetGamepadState(j, &s) == GLFW_TRUE
// The input system reads the backend once at the start of every frame; the platform pumps its
// events (glfwPollEvents) before the frame begins.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    virtual bool KeyDown(int key) const = 0;
    virtual bool MouseButtonDown(int button) const = 0;
    virtual Vec2 CursorPosition() const = 0;
    virtual Vec2 WindowSize() const = 0;
    virtual bool HasMouse() const = 0;
    virtual std::vector<TouchPoint> Touches() const = 0;
    virtual bool GamepadPresent(int joystick) const = 0;
    virtual bool GetGamepadState(int joystick, GamepadState& state) const = 0;
};

} // namespace engine

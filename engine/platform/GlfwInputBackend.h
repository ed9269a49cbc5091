#pragma once

#include "engine/input/InputBackend.h"

struct GLFWwindow;

namespace engine {

// Keys, mouse and gamepads of a GLFW window for the input module, one GLFW call each.
class GlfwInputBackend final : public InputBackend {
public:
    explicit GlfwInputBackend(GLFWwindow* window) : window_(window) {}

    bool KeyDown(int key) const override;
    bool MouseButtonDown(int button) const override;
    Vec2 CursorPosition() const override;
    Vec2 WindowSize() const override;
    bool HasMouse() const override { return true; }
    std::vector<TouchPoint> Touches() const override { return {}; }
    bool GamepadPresent(int joystick) const override;
    bool GetGamepadState(int joystick, GamepadState& state) const override;

private:
    GLFWwindow* window_;
};

} // namespace engine

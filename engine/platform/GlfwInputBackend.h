#pragma once

#include "engine/input/InputBackend.h"
#include "engine/platform/Letterbox.h"

struct GLFWwindow;

namespace engine {

// Keys, mouse and gamepads of a GLFW window for the input module, one GLFW call each.
class GlfwInputBackend final : public InputBackend {
public:
    // Pointer positions are read inside the picture of `aspect` (width over height) that the
    // window shows letterboxed; 0 takes the whole window.
    GlfwInputBackend(GLFWwindow* window, float aspect) : window_(window), aspect_(aspect) {}

    bool KeyDown(int key) const override;
    bool MouseButtonDown(int button) const override;
    Vec2 CursorPosition() const override;
    Vec2 WindowSize() const override;
    bool HasMouse() const override { return true; }
    std::vector<TouchPoint> Touches() const override { return {}; }
    bool GamepadPresent(int joystick) const override;
    bool GetGamepadState(int joystick, GamepadState& state) const override;

private:
    PictureArea Picture() const;

    GLFWwindow* window_;
    float aspect_;
};

} // namespace engine

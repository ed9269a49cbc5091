/*
 * Answers each question from the input module by asking GLFW anew, with nothing remembered between
 * calls. Cursor position and window size both go through the letterboxed picture, so they share
 * one coordinate space that starts at the picture's top-left corner.
 */
#include "engine/platform/GlfwInputBackend.h"

#include "engine/platform/Letterbox.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <cstring>

namespace engine {

// GetGamepadState copies these arrays as raw bytes, so a difference in size has to stop the build.
static_assert(sizeof(GamepadState::buttons) == sizeof(GLFWgamepadstate::buttons));
static_assert(sizeof(GamepadState::axes) == sizeof(GLFWgamepadstate::axes));

bool GlfwInputBackend::KeyDown(int key) const {
    return glfwGetKey(window_, key) == GLFW_PRESS;
}

bool GlfwInputBackend::MouseButtonDown(int button) const {
    return glfwGetMouseButton(window_, button) == GLFW_PRESS;
}

PictureArea GlfwInputBackend::Picture() const {
    int w = 0, h = 0;
    glfwGetWindowSize(window_, &w, &h);
    return Letterbox(w, h, aspect_);
}

Vec2 GlfwInputBackend::CursorPosition() const {
    double x = 0, y = 0;
    glfwGetCursorPos(window_, &x, &y);
    PictureArea picture = Picture();
    // Over the bars the result lies outside the picture: with left at 100, a cursor x of 40 gives
    // -60.
    return {static_cast<float>(x) - picture.left, static_cast<float>(y) - picture.top};
}

Vec2 GlfwInputBackend::WindowSize() const {
    PictureArea picture = Picture();
    return {static_cast<float>(picture.width), static_cast<float>(picture.height)};
}

bool GlfwInputBackend::GamepadPresent(int joystick) const {
    return joystick >= 0 && joystick <= GLFW_JOYSTICK_LAST && glfwJoystickPresent(joystick) &&
           glfwJoystickIsGamepad(joystick);
}

bool GlfwInputBackend::GetGamepadState(int joystick, GamepadState& state) const {
    GLFWgamepadstate s;
    // On failure the caller's state is left as it was.
    if (joystick < 0 || joystick > GLFW_JOYSTICK_LAST || glfwGetGamepadState(joystick, &s) != GLFW_TRUE)
        return false;
    std::memcpy(state.buttons, s.buttons, sizeof state.buttons);
    std::memcpy(state.axes, s.axes, sizeof state.axes);
    return true;
}

} // namespace engine

#pragma once

#include "engine/input/InputBackend.h"

#include <array>
#include <bitset>
#include <optional>

namespace engine {

// Devices set by code: the backend of the headless simulator (where nothing is pressed) and of
// tests, which press keys, move the cursor, put fingers down and plug gamepads in between frames.
class ScriptedInputBackend final : public InputBackend {
public:
    bool KeyDown(int key) const override;
    bool MouseButtonDown(int button) const override;
    Vec2 CursorPosition() const override { return cursor_; }
    Vec2 WindowSize() const override { return windowSize_; }
    bool HasMouse() const override { return hasMouse_; }
    std::vector<TouchPoint> Touches() const override { return touches_; }
    bool GamepadPresent(int joystick) const override;
    bool GetGamepadState(int joystick, GamepadState& state) const override;

    void SetKey(int key, bool down);
    void SetMouseButton(int button, bool down);
    // Window coordinates: origin top-left, y down.
    void SetCursor(Vec2 windowPosition) { cursor_ = windowPosition; }
    void SetWindowSize(Vec2 size) { windowSize_ = size; }
    void SetHasMouse(bool hasMouse) { hasMouse_ = hasMouse; }
    void SetTouch(int id, Vec2 windowPosition);
    void ReleaseTouch(int id);
    void ConnectGamepad(int joystick);
    void DisconnectGamepad(int joystick);
    // Only for a connected gamepad.
    GamepadState* gamepad(int joystick);
    void ReleaseAll();

private:
    std::bitset<key::Last + 1> keys_;
    std::bitset<mouse::Count> mouseButtons_;
    Vec2 cursor_;
    Vec2 windowSize_{1280, 720};
    bool hasMouse_ = true;
    std::vector<TouchPoint> touches_;
    std::array<std::optional<GamepadState>, pad::MaxGamepads> gamepads_;
};

} // namespace engine

/*
 * Keeps the state of simulated devices in memory: setters overwrite it and the queries return
 * whatever was set last, with no notion of frames or of presses and releases. Key, mouse button
 * and gamepad numbers outside their range read as up or absent, and setting them does nothing.
 */
#include "engine/input/ScriptedInputBackend.h"

#include <algorithm>

namespace engine {

namespace {
bool ValidPad(int joystick) {
    return joystick >= 0 && joystick < pad::MaxGamepads;
}
} // namespace

// The range check also covers key::Unknown (-1); the bitset's operator[] checks nothing itself.
bool ScriptedInputBackend::KeyDown(int key) const {
    return key >= 0 && key <= key::Last && keys_[key];
}

bool ScriptedInputBackend::MouseButtonDown(int button) const {
    return button >= 0 && button < mouse::Count && mouseButtons_[button];
}

bool ScriptedInputBackend::GamepadPresent(int joystick) const {
    return ValidPad(joystick) && gamepads_[joystick].has_value();
}

bool ScriptedInputBackend::GetGamepadState(int joystick, GamepadState& state) const {
    // On failure the caller's state is left as it was.
    if (!GamepadPresent(joystick)) return false;
    state = *gamepads_[joystick];
    return true;
}

void ScriptedInputBackend::SetKey(int key, bool down) {
    if (key >= 0 && key <= key::Last) keys_[key] = down;
}

void ScriptedInputBackend::SetMouseButton(int button, bool down) {
    if (button >= 0 && button < mouse::Count) mouseButtons_[button] = down;
}

// Moves a finger already down, so an id appears at most once in the list.
void ScriptedInputBackend::SetTouch(int id, Vec2 windowPosition) {
    for (auto& t : touches_)
        if (t.id == id) {
            t.position = windowPosition;
            return;
        }
    touches_.push_back({id, windowPosition});
}

void ScriptedInputBackend::ReleaseTouch(int id) {
    std::erase_if(touches_, [id](const TouchPoint& t) { return t.id == id; });
}

void ScriptedInputBackend::ConnectGamepad(int joystick) {
    // Connecting a pad twice keeps its current state.
    if (ValidPad(joystick) && !gamepads_[joystick]) gamepads_[joystick] = GamepadState{};
}

void ScriptedInputBackend::DisconnectGamepad(int joystick) {
    if (ValidPad(joystick)) gamepads_[joystick].reset();
}

GamepadState* ScriptedInputBackend::gamepad(int joystick) {
    return GamepadPresent(joystick) ? &*gamepads_[joystick] : nullptr;
}

void ScriptedInputBackend::ReleaseAll() {
    // Gamepads stay connected but return to their default state; cursor and window size are kept.
    keys_.reset();
    mouseButtons_.reset();
    touches_.clear();
    for (auto& g : gamepads_)
        if (g) *g = GamepadState{};
}

} // namespace engine

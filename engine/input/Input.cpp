/*
 * Forwards static calls to the InputSystem of the current world, so behaviours can read input
 * without holding a reference to either. It keeps no state of its own.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {

namespace {
// Looked up anew on each call, so a change of the current world takes effect at once.
InputSystem& System() {
    return World::Current().RequireSystem<InputSystem>();
}
} // namespace

float Input::GetAxis(std::string_view name) {
    return System().GetAxis(name);
}
bool Input::GetButton(std::string_view name) {
    return System().GetButton(name);
}
bool Input::GetButtonDown(std::string_view name) {
    return System().GetButtonDown(name);
}
bool Input::GetButtonUp(std::string_view name) {
    return System().GetButtonUp(name);
}
Vec2 Input::mousePosition() {
    return System().mousePosition();
}
bool Input::GetMouseButton(int button) {
    return System().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return System().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return System().GetMouseButtonUp(button);
}
bool Input::pauseRequested() {
    return System().pauseRequested();
}

} // namespace engine

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The names the controls file uses for keys ("W", "Up", "Enter", "Keypad8", "F1", "Space", ...)
// and for gamepad buttons ("A", "Start", "DpadUp", ...). Lookups ignore case.
std::optional<int> KeyFromName(std::string_view name);
std::string KeyName(int key);
std::optional<int> GamepadButtonFromName(std::string_view name);
std::string GamepadButtonName(int button);
// Every key that has a name, in the order of the list in docs/controls.md.
std::vector<int> NamedKeys();

} // namespace engine

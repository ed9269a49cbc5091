/*
 * Translates between the names of keys and gamepad buttons and their numeric codes, through two
 * tables of name and code pairs that are built on first use and not changed afterwards. The four
 * lookups pick a table and hand it to CodeOf or NameOf, which scan it from the front and take the
 * first match. An unknown name gives nullopt, while an unknown code still gives a printable text.
 * The order of the key table is also the order of NamedKeys, so moving entries changes what its
 * callers see.
 */
#include "engine/input/KeyNames.h"

#include "engine/input/KeyCodes.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace engine {

namespace {

using NameTable = std::vector<std::pair<std::string, int>>;

// Keys in a fixed order: letters, digits, keypad digits, function keys, then the individually
// named ones. The ranges can be computed because their codes are consecutive.
const NameTable& Keys() {
    static const NameTable table = [] {
        NameTable t;
        for (char c = 'A'; c <= 'Z'; ++c) t.emplace_back(std::string(1, c), key::Letter(c));
        for (int d = 0; d <= 9; ++d) t.emplace_back(std::to_string(d), key::Digit(d));
        for (int d = 0; d <= 9; ++d) t.emplace_back("Keypad" + std::to_string(d), key::Keypad(d));
        // f starts at 1, hence the - 1: F12 is 290 + 12 - 1 = 301.
        for (int f = 1; f <= 12; ++f) t.emplace_back("F" + std::to_string(f), key::F1 + f - 1);
        NameTable named = {
            {"Space", key::Space},
            {"Apostrophe", key::Apostrophe},
            {"Comma", key::Comma},
            {"Minus", key::Minus},
            {"Period", key::Period},
            {"Slash", key::Slash},
            {"Semicolon", key::Semicolon},
            {"Equal", key::Equal},
            {"LeftBracket", key::LeftBracket},
            {"Backslash", key::Backslash},
            {"RightBracket", key::RightBracket},
            {"GraveAccent", key::GraveAccent},
            {"Escape", key::Escape},
            {"Enter", key::Enter},
            {"Tab", key::Tab},
            {"Backspace", key::Backspace},
            {"Insert", key::Insert},
            {"Delete", key::Delete},
            {"Right", key::Right},
            {"Left", key::Left},
            {"Down", key::Down},
            {"Up", key::Up},
            {"PageUp", key::PageUp},
            {"PageDown", key::PageDown},
            {"Home", key::Home},
            {"End", key::End},
            {"Pause", key::Pause},
            {"KeypadDecimal", key::KeypadDecimal},
            {"KeypadDivide", key::KeypadDivide},
            {"KeypadMultiply", key::KeypadMultiply},
            {"KeypadSubtract", key::KeypadSubtract},
            {"KeypadAdd", key::KeypadAdd},
            {"KeypadEnter", key::KeypadEnter},
            {"KeypadEqual", key::KeypadEqual},
            {"LeftShift", key::LeftShift},
            {"LeftControl", key::LeftControl},
            {"LeftAlt", key::LeftAlt},
            {"RightShift", key::RightShift},
            {"RightControl", key::RightControl},
            {"RightAlt", key::RightAlt},
        };
        t.insert(t.end(), named.begin(), named.end());
        return t;
    }();
    return table;
}

// Separate from Keys() because the names overlap: "A" is 65 there and 0 here. The two triggers
// have codes just past the real buttons, so they can be named like any button.
const NameTable& PadButtons() {
    static const NameTable table = {
        {"A", pad::A},
        {"B", pad::B},
        {"X", pad::X},
        {"Y", pad::Y},
        {"LeftBumper", pad::LeftBumper},
        {"RightBumper", pad::RightBumper},
        {"Back", pad::Back},
        {"Start", pad::Start},
        {"Guide", pad::Guide},
        {"LeftThumb", pad::LeftThumb},
        {"RightThumb", pad::RightThumb},
        {"DpadUp", pad::DpadUp},
        {"DpadRight", pad::DpadRight},
        {"DpadDown", pad::DpadDown},
        {"DpadLeft", pad::DpadLeft},
        {"LeftTrigger", pad::LeftTriggerButton},
        {"RightTrigger", pad::RightTriggerButton},
    };
    return table;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes must be compared first: std::equal takes b's length on trust and would read past
    // its end. It also keeps "F1" from matching "F12".
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values other than EOF, which a plain char
               // can hold for non-ASCII text.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<int> CodeOf(const NameTable& table, std::string_view name) {
    for (auto& [n, code] : table)
        if (SameIgnoringCase(n, name)) return code;
    return std::nullopt;
}

std::string NameOf(const NameTable& table, int code) {
    for (auto& [n, c] : table)
        if (c == code) return n;
    // Not a name in the table, so it is for display only: code 348 gives "code 348", which CodeOf
    // does not turn back into 348.
    return "code " + std::to_string(code);
}

} // namespace

std::optional<int> KeyFromName(std::string_view name) {
    return CodeOf(Keys(), name);
}
std::string KeyName(int key) {
    return NameOf(Keys(), key);
}
std::optional<int> GamepadButtonFromName(std::string_view name) {
    return CodeOf(PadButtons(), name);
}
std::string GamepadButtonName(int button) {
    return NameOf(PadButtons(), button);
}

std::vector<int> NamedKeys() {
    std::vector<int> codes;
    for (auto& entry : Keys()) codes.push_back(entry.second);
    return codes;
}

} // namespace engine

/*
 * Turns key and button codes into the words shown to players, and finds the list of codes behind a
 * player's action. There are two styles for a key: KeyLabel for running text and KeyCapLabel for
 * the small picture of a key, which falls back on the first when it has no shorter form. The list
 * labels join one word for each code.
 */
#include "game/economy/KeyLabels.h"

#include "engine/input/KeyCodes.h"
#include "engine/input/KeyNames.h"

namespace holdout {

std::string KeyLabel(int key) {
    namespace k = engine::key;
    if (key == k::Left) return "←";
    if (key == k::Right) return "→";
    if (key == k::Up) return "↑";
    if (key == k::Down) return "↓";
    for (int digit = 0; digit <= 9; ++digit)
        if (key == k::Keypad(digit)) return "Num " + std::to_string(digit);
    return engine::KeyName(key);
}

std::string KeyCapLabel(int key) {
    namespace k = engine::key;
    // Number pad digits come first because KeyLabel would write "Num 4" where a cap has room for
    // "4".
    for (int digit = 0; digit <= 9; ++digit)
        if (key == k::Keypad(digit)) return std::to_string(digit);
    static const std::pair<int, const char*> kShort[] = {
        {k::Insert, "Ins"},         {k::Delete, "Del"},        {k::PageUp, "PgUp"},
        {k::PageDown, "PgDn"},      {k::Escape, "Esc"},        {k::Backspace, "Bksp"},
        {k::LeftShift, "LShift"},   {k::RightShift, "RShift"}, {k::LeftControl, "LCtrl"},
        {k::RightControl, "RCtrl"}, {k::LeftAlt, "LAlt"},      {k::RightAlt, "RAlt"},
        {k::KeypadDecimal, "."},    {k::KeypadEnter, "Enter"}, {k::KeypadAdd, "+"},
        {k::KeypadSubtract, "-"},   {k::KeypadMultiply, "*"},  {k::KeypadDivide, "/"},
    };
    for (auto [code, label] : kShort)
        if (key == code) return label;
    return KeyLabel(key);
}

namespace {
// Left and number pad 4 give "← / Num 4" with KeyLabel; an empty list gives "-", so a label is not
// left blank.
std::string Joined(const std::vector<int>& codes, std::string (*label)(int)) {
    std::string text;
    for (int code : codes) text += (text.empty() ? "" : " / ") + label(code);
    return text.empty() ? "-" : text;
}
} // namespace

std::string KeysLabel(const std::vector<int>& keys) {
    return Joined(keys, KeyLabel);
}

std::string PadButtonsLabel(const std::vector<int>& buttons) {
    return Joined(buttons, engine::GamepadButtonName);
}

const std::vector<int>* PlayerKeysOf(const engine::ControlMap& map, int player, const std::string& action) {
    // The cast lets one lookup serve both forms. The lookup itself writes nothing, and the result
    // goes back as a pointer to const.
    return PlayerKeysOf(const_cast<engine::ControlMap&>(map), player, action);
}

std::vector<int>* PlayerKeysOf(engine::ControlMap& map, int player, const std::string& action) {
    // Players count from 1 and the array from 0, so player 1 is entry 0; the range is tested
    // before the subtraction.
    if (player < 1 || player > engine::ControlMap::kPlayers) return nullptr;
    engine::PlayerKeys& keys = map.players[static_cast<size_t>(player - 1)];
    if (action == "left") return &keys.left;
    if (action == "right") return &keys.right;
    if (action == "up") return &keys.up;
    if (action == "down") return &keys.down;
    // Names other than the four directions are looked up as button entries, such as "build"; an
    // unknown one gives null, which callers must test.
    const auto button = engine::PlayerButtonOfEntry(action);
    return button ? &keys[*button] : nullptr;
}

} // namespace holdout

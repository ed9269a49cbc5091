/*
 * Holds the table that ties each player button to its two spellings, and builds the default
 * bindings. Both the controls file and the input system find a button through its position in that
 * table, which is also its index in the binding arrays. Defaults returns a fresh map by value, so
 * callers can change their copy freely.
 */
#include "engine/input/ControlMap.h"

#include "engine/input/KeyCodes.h"

namespace engine {

// Rows must stand in the order of the PlayerButton enum, since code elsewhere turns a row number
// straight into a button: row 2, "Shop", is PlayerButton::Shop. A row too many fails to compile,
// but a missing one would compile and leave empty names at the end.
const std::array<PlayerButtonNames, kPlayerButtonCount>& PlayerButtonTable() {
    static const std::array<PlayerButtonNames, kPlayerButtonCount> table = {{
        {"Build", "build"},
        {"Cancel", "cancel"},
        {"Shop", "shop"},
        {"BuyWeapon", "buyWeapon"},
        {"BuyBarricade", "buyBarricade"},
        {"BuyTurret", "buyTurret"},
        {"BuyFactory", "buyFactory"},
        {"BuyAmmo", "buyAmmo"},
        {"Construct", "construct"},
        {"FirstEntry", "firstEntry"},
        {"SecondEntry", "secondEntry"},
        {"ThirdEntry", "thirdEntry"},
        {"FirstStock", "firstStock"},
        {"SecondStock", "secondStock"},
        {"ThirdStock", "thirdStock"},
    }};
    return table;
}

// Matches the controls-file spelling exactly, case included: "buyAmmo" is found, "BuyAmmo" is not.
std::optional<PlayerButton> PlayerButtonOfEntry(std::string_view fileEntry) {
    const auto& table = PlayerButtonTable();
    for (size_t b = 0; b < table.size(); ++b)
        if (table[b].fileEntry == fileEntry) return static_cast<PlayerButton>(b);
    return std::nullopt;
}

namespace {
using B = PlayerButton;

// Fills only the directions; the button lists start empty, and an empty list reads as not held.
PlayerKeys Steering(int left, int right, int up, std::vector<int> down) {
    PlayerKeys keys;
    keys.left = {left};
    keys.right = {right};
    keys.up = {up};
    keys.down = std::move(down);
    return keys;
}
} // namespace

// The shop and construction keys sit round each player's steering keys and collide with no other
// player's: player 1 has Q, 1 to 6, R, C and X beside W A S D and E; player 2 the six keys above
// the arrows and the right Shift. While the construction window is open its entries and stock
// buttons take the keys of the shop's offers.
ControlMap ControlMap::Defaults() {
    // Each player reference below names the element inside the map, so later assignments through
    // it change the map itself.
    ControlMap m;
    PlayerKeys& p1 = m.players[0] =
        Steering(key::Letter('A'), key::Letter('D'), key::Letter('W'), {key::Letter('S')});
    p1[B::Build] = {key::Letter('E')};
    p1[B::Cancel] = {key::Letter('X')};
    p1[B::Shop] = {key::Letter('Q')};
    // One key on two buttons makes both report held at once. The code that reads them has to pick
    // the one that fits the open window.
    p1[B::BuyWeapon] = p1[B::FirstEntry] = {key::Digit(1)};
    p1[B::BuyBarricade] = p1[B::SecondEntry] = {key::Digit(2)};
    p1[B::BuyTurret] = p1[B::ThirdEntry] = {key::Digit(3)};
    p1[B::BuyFactory] = p1[B::FirstStock] = {key::Digit(4)};
    p1[B::SecondStock] = {key::Digit(5)};
    p1[B::ThirdStock] = {key::Digit(6)};
    p1[B::BuyAmmo] = {key::Letter('R')};
    p1[B::Construct] = {key::Letter('C')};

    // Construct and the entry and stock buttons stay unbound on this player's keys.
    PlayerKeys& p2 = m.players[1] = Steering(key::Left, key::Right, key::Up, {key::Down});
    p2[B::Build] = {key::Enter};
    p2[B::Cancel] = {key::Delete};
    p2[B::Shop] = {key::Insert};
    p2[B::BuyWeapon] = {key::Home};
    p2[B::BuyBarricade] = {key::PageUp};
    p2[B::BuyTurret] = {key::End};
    p2[B::BuyFactory] = {key::PageDown};
    p2[B::BuyAmmo] = {key::RightShift};

    PlayerKeys& p3 = m.players[2] =
        Steering(key::Letter('J'), key::Letter('L'), key::Letter('I'), {key::Letter('K')});
    p3[B::Build] = {key::Letter('O')};
    p3[B::Cancel] = {key::Letter('U')};

    // Keypad 5 and 2 both steer down. Holding the two together still counts as one step down,
    // because a direction only asks whether any of its keys is held.
    PlayerKeys& p4 = m.players[3] =
        Steering(key::Keypad(4), key::Keypad(6), key::Keypad(8), {key::Keypad(5), key::Keypad(2)});
    p4[B::Build] = {key::Keypad(0)};
    p4[B::Cancel] = {key::KeypadDecimal};

    m.pauseKeys = {key::Escape};
    m.PadButtons(B::Build) = {pad::A};
    m.PadButtons(B::Cancel) = {pad::B};
    m.PadButtons(B::Shop) = {pad::Y};
    m.PadButtons(B::BuyWeapon) = m.PadButtons(B::FirstEntry) = {pad::X};
    m.PadButtons(B::BuyBarricade) = m.PadButtons(B::SecondEntry) = {pad::LeftBumper};
    m.PadButtons(B::BuyTurret) = m.PadButtons(B::ThirdEntry) = {pad::RightBumper};
    // The trigger codes are answered from the analog trigger axes, see PadPressed in the input
    // system.
    m.PadButtons(B::BuyFactory) = m.PadButtons(B::FirstStock) = {pad::RightTriggerButton};
    // Y also works the shop panel, and the right thumb button below serves both the third stock
    // and ammunition, so these pairs report held together as well.
    m.PadButtons(B::SecondStock) = {pad::Y};
    m.PadButtons(B::ThirdStock) = {pad::RightThumb};
    m.PadButtons(B::BuyAmmo) = {pad::RightThumb};
    m.PadButtons(B::Construct) = {pad::LeftTriggerButton};
    m.padPause = {pad::Start, pad::Back};
    return m;
}

} // namespace engine

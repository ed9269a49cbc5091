#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// The buttons each player presses besides steering. The game reads them by name: the button's
// name followed by the player number ("Build1", "Shop2", "FirstEntry1").
enum class PlayerButton {
    Build,     // build, or confirm the preview carried
    Cancel,    // drop the preview carried
    Shop,      // open or close the shop panel
    BuyWeapon, // the shop's offers, while the panel is open
    BuyBarricade,
    BuyTurret,
    BuyFactory,
    BuyAmmo,    // the ammunition button, while it shows
    Construct,  // open or close the construction window
    FirstEntry, // while the construction window is open: pick its first, second, third entry
    SecondEntry,
    ThirdEntry,
    FirstStock, // while the construction window is open: buy a unit of barricade kind 0, 1, 2
    SecondStock,
    ThirdStock,
    Count
};
constexpr int kPlayerButtonCount = static_cast<int>(PlayerButton::Count);

// A player button's name as the game reads it (without the player number) and as the controls
// file spells its entry.
struct PlayerButtonNames {
    std::string_view name;
    std::string_view fileEntry;
};
const std::array<PlayerButtonNames, kPlayerButtonCount>& PlayerButtonTable();
// The player button a controls-file entry names ("build", "shop", ...), if any.
std::optional<PlayerButton> PlayerButtonOfEntry(std::string_view fileEntry);

// The keys of one player's group on the shared keyboard. Each direction and button may have
// several keys.
struct PlayerKeys {
    std::vector<int> left, right, up, down;
    std::array<std::vector<int>, kPlayerButtonCount> buttons;

    std::vector<int>& operator[](PlayerButton b) { return buttons[static_cast<size_t>(b)]; }
    const std::vector<int>& operator[](PlayerButton b) const { return buttons[static_cast<size_t>(b)]; }
};

// Which keys and gamepad buttons drive the four players. Gamepads are not bound to a player here:
// they take free player slots in the order they are connected (see InputSystem), and every pad
// uses the same buttons.
struct ControlMap {
    static constexpr int kPlayers = 4;

    std::array<PlayerKeys, kPlayers> players;
    std::vector<int> pauseKeys;
    std::array<std::vector<int>, kPlayerButtonCount> padButtons;
    std::vector<int> padPause; // gamepad buttons that ask for the pause
    float padDeadZone = 0.2f;  // stick deflection below this reads as 0

    std::vector<int>& PadButtons(PlayerButton b) { return padButtons[static_cast<size_t>(b)]; }
    const std::vector<int>& PadButtons(PlayerButton b) const { return padButtons[static_cast<size_t>(b)]; }

    // Player 1 WASD + E, player 2 the arrows + Enter, player 3 IJKL + O, player 4 keypad 8456 + 0,
    // with the shop and construction keys of docs/controls.md; Escape pauses; on a gamepad A builds
    // and Start or Back pauses (and goes back in a menu).
    static ControlMap Defaults();
};

} // namespace engine

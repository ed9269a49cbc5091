#pragma once

#include <array>
#include <vector>

namespace engine {

// The keys of one player's group on the shared keyboard. Each direction may have several keys.
struct PlayerKeys {
    std::vector<int> left, right, up, down, build;
};

// Which keys and gamepad buttons drive the four players. Gamepads are not bound to a player here:
// they take free player slots in the order they are connected (see InputSystem).
struct ControlMap {
    static constexpr int kPlayers = 4;

    std::array<PlayerKeys, kPlayers> players;
    std::vector<int> pauseKeys;
    std::vector<int> padBuild; // gamepad buttons that build
    std::vector<int> padPause; // gamepad buttons that ask for the pause
    float padDeadZone = 0.2f;  // stick deflection below this reads as 0

    // Player 1 WASD + E, player 2 the arrows + Enter, player 3 IJKL + O, player 4 keypad 8456 + 0;
    // Escape pauses; on a gamepad A builds and Start or Back pauses (and goes back in a menu).
    static ControlMap Defaults();
};

} // namespace engine

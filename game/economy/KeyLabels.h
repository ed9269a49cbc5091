#pragma once

#include "engine/input/ControlMap.h"

#include <string>
#include <vector>

namespace holdout {

// How keys and gamepad buttons are written on the screen: the names of the controls file, with
// the arrows as arrows and the keypad's keys as "Num 8", keys of one binding joined by " / ".
std::string KeyLabel(int key);
// The shorter form a key cap has room for: the keypad's keys by their digit alone, the long names
// cut ("PgUp", "Ins", "RShift").
std::string KeyCapLabel(int key);
std::string KeysLabel(const std::vector<int>& keys);
std::string PadButtonsLabel(const std::vector<int>& buttons);

// The keys of player 1 .. 4's "left", "right", "up", "down" or of a player button by its entry in
// the controls file ("build", "shop", "firstEntry", ...), or null for another name.
std::vector<int>* PlayerKeysOf(engine::ControlMap& map, int player, const std::string& action);
const std::vector<int>* PlayerKeysOf(const engine::ControlMap& map, int player, const std::string& action);

} // namespace holdout

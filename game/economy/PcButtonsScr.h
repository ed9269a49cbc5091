#pragma once

#include "engine/core/Component.h"

namespace holdout {

// Marks a group of keyboard hints (the keys drawn where a touch joystick would be); the canvas
// shows these groups instead of the joysticks when the game is played with keys.
class PcButtonsScr : public engine::Behaviour {};

} // namespace holdout

#pragma once

#include "engine/core/Component.h"

namespace holdout {

// A window tagged "Windows" (a pause, result, options or menu window) is open over `self`: one it
// is not inside, drawn on top of it. The window's own keys are then the ones that count; a window
// under `self` (the pause window below the options it opened) does not take them.
bool WindowOpenOver(const engine::Component& self);

} // namespace holdout

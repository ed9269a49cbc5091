#pragma once

#include "engine/core/Component.h"

namespace holdout {

// A window tagged "Windows" (a pause, result or menu window) is open and `self` is not inside it:
// the window's own keys are the ones that count.
bool WindowOpenOver(const engine::Component& self);

} // namespace holdout

/*
 * Destroys the game object it sits on when the reflected WindowDestroy operation is called.
 */
#include "game/economy/WindowScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace holdout {

HOLDOUT_REFLECT(WindowScr) {
    type.Op("WindowDestroy", &WindowScr::WindowDestroy);
}

void WindowScr::WindowDestroy() {
    world().Destroy(&gameObject());
}

} // namespace holdout

#include "game/economy/WindowOver.h"

#include "engine/core/World.h"

namespace holdout {

bool WindowOpenOver(const engine::Component& self) {
    for (engine::GameObject* window : self.world().FindGameObjectsWithTag("Windows"))
        if (window->activeInHierarchy() && !self.transform().IsChildOf(window->transform())) return true;
    return false;
}

} // namespace holdout

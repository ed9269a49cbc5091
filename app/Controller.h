#pragma once

#include "engine/core/World.h"
#include "game/shell/GeneralScr.h"

namespace holdout {

// The running game's controller on "GeneralObj", as the commands that watch or steer a run read
// it; null before the menu has brought it.
inline GeneralScr* Controller(const engine::World& world) {
    engine::GameObject* general = world.Find("GeneralObj");
    return general ? general->GetComponent<GeneralScr>() : nullptr;
}

} // namespace holdout

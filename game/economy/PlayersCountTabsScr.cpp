/*
 * Selects one tab of the strip at start, taken from the player count in the shared controller.
 */
#include "game/economy/PlayersCountTabsScr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/economy/ButtonToggle.h"
#include "game/shell/GeneralScr.h"

namespace holdout {

HOLDOUT_REFLECT(PlayersCountTabsScr) {}

void PlayersCountTabsScr::Start() {
    auto* controller = GlobalController(world());
    int tab = controller ? controller->PlayersCount - 1 : 0;
    // A count of 2 selects tab 1, and a missing controller selects tab 0. A count with no matching
    // tab leaves the strip as it is.
    if (tab < 0 || tab >= transform().childCount()) return;
    if (auto* toggle = transform().GetChild(tab)->gameObject().GetComponent<ButtonToggle>()) toggle->Select();
}

} // namespace holdout

/*
 * Puts the button into its ready state once at Start and again at each call of Refresh, without
 * looking at any balance or level.
 */
#include "game/economy/WeaponsBtScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/shell/GeneralScr.h"
#include "game/toolkit/UniScrs.h"

namespace holdout {

HOLDOUT_REFLECT(WeaponsBtScr) {
    type.Field("_GeneralScr", &WeaponsBtScr::_GeneralScr);
    type.Op("Refresh", &WeaponsBtScr::Refresh);
}

namespace {
constexpr int kNewMarkChild = 2;
} // namespace

void WeaponsBtScr::Start() {
    _GeneralScr = GlobalController(world());
    Refresh();
}

void WeaponsBtScr::Refresh() {
    // The button and the mark are handled separately, so either may be missing.
    if (auto* button = gameObject().GetComponent<engine::Button>()) button->interactable = true;
    if (engine::GameObject* mark = UniScrs::Child(&gameObject(), {kNewMarkChild})) mark->SetActive(false);
}

} // namespace holdout

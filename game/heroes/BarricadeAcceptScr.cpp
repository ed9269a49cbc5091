/*
 * Passes the button's click on to the hero in parent, and does nothing while that reference is
 * empty.
 */
#include "game/heroes/BarricadeAcceptScr.h"

#include "engine/core/Reflection.h"
#include "game/heroes/HeroScr.h"

namespace holdout {

HOLDOUT_REFLECT(BarricadeAcceptScr) {
    type.Field("parent", &BarricadeAcceptScr::parent).Op("OnClick", &BarricadeAcceptScr::OnClick);
}

void BarricadeAcceptScr::OnClick() {
    if (parent) parent->ConstructOk();
}

} // namespace holdout

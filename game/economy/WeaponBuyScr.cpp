/*
 * Passes a click on to the ShopScr of the parent object; without a parent or a shop there, nothing
 * happens.
 */
#include "game/economy/WeaponBuyScr.h"

#include "engine/core/Reflection.h"
#include "game/economy/ShopScr.h"

namespace holdout {

HOLDOUT_REFLECT(WeaponBuyScr) {
    type.Op("ClickBuy", &WeaponBuyScr::ClickBuy);
}

void WeaponBuyScr::ClickBuy() {
    if (ShopScr* shop =
            transform().parent() ? transform().parent()->gameObject().GetComponent<ShopScr>() : nullptr)
        shop->BuyWeapon();
}

} // namespace holdout

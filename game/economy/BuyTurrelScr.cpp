/*
 * Offers one construction kind at a fixed price: Update hands the price and the panel's turret
 * parts to the inherited refresh, and a click hands the kind and the price to Buy.
 */
#include "game/economy/BuyTurrelScr.h"

#include "engine/core/Reflection.h"
#include "game/economy/ShopScr.h"
#include "game/shell/GeneralScr.h"

namespace holdout {

HOLDOUT_REFLECT(BuyTurrelScr) {
    type.Field("TurrelCosts", &BuyTurrelScr::TurrelCosts)
        .Field("PlayerNumber", &BuyTurrelScr::PlayerNumber)
        .Field("TurrelIndex", &BuyTurrelScr::TurrelIndex)
        .Field("_GeneralScr", &BuyTurrelScr::_GeneralScr)
        .Field("_ShopScr", &BuyTurrelScr::_ShopScr)
        .Field("Money", &BuyTurrelScr::Money);
    type.Op("ClickBuy", &BuyTurrelScr::ClickBuy);
}

void BuyTurrelScr::Update() {
    RefreshFixedPrice(TurrelCosts, ShopScr::kTurretOffer, ShopScr::kTurretPrice);
}

// The price shown and the price passed on are the same field.
void BuyTurrelScr::ClickBuy() {
    Buy(TurrelIndex, TurrelCosts);
}

} // namespace holdout

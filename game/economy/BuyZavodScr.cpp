/*
 * Offers one construction kind at a fixed price: Update hands the price and the panel's factory
 * parts to the inherited refresh, and a click hands the kind and the price to Buy.
 */
#include "game/economy/BuyZavodScr.h"

#include "engine/core/Reflection.h"
#include "game/economy/ShopScr.h"
#include "game/shell/GeneralScr.h"

namespace holdout {

HOLDOUT_REFLECT(BuyZavodScr) {
    type.Field("ZavodCosts", &BuyZavodScr::ZavodCosts)
        .Field("PlayerNumber", &BuyZavodScr::PlayerNumber)
        .Field("ZavodIndex", &BuyZavodScr::ZavodIndex)
        .Field("_GeneralScr", &BuyZavodScr::_GeneralScr)
        .Field("_ShopScr", &BuyZavodScr::_ShopScr)
        .Field("Money", &BuyZavodScr::Money);
    type.Op("ClickBuy", &BuyZavodScr::ClickBuy);
}

void BuyZavodScr::Update() {
    RefreshFixedPrice(ZavodCosts, ShopScr::kFactoryOffer, ShopScr::kFactoryPrice);
}

// ZavodCosts serves both display and purchase, so they agree.
void BuyZavodScr::ClickBuy() {
    Buy(ZavodIndex, ZavodCosts);
}

} // namespace holdout

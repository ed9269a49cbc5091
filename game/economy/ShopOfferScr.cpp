/*
 * Connects an offer to the shop panel on its parent, through which it reads money, shows its price
 * and buys. Start must run first, since the other methods do nothing without _ShopScr.
 */
#include "game/economy/ShopOfferScr.h"

#include "engine/core/World.h"
#include "game/economy/ShopScr.h"
#include "game/shell/GeneralScr.h"

namespace holdout {

void ShopOfferScr::Start() {
    engine::Transform* panel = transform().parent();
    _ShopScr = panel ? panel->gameObject().GetComponent<ShopScr>() : nullptr;
    // The panel's number replaces the offer's own, which stays just when there is no panel.
    if (_ShopScr) PlayerNumber = _ShopScr->PlayerNumber;
    _GeneralScr = GlobalController(world());
}

bool ShopOfferScr::ReadMoney() {
    if (!_ShopScr) return false;
    Money = _ShopScr->PlayerMoney();
    return true;
}

void ShopOfferScr::RefreshFixedPrice(int cost, int offer, int priceLabel) {
    // Money equal to the cost is enough: 70 pays for 70.
    if (ReadMoney()) _ShopScr->ShowOffer(offer, priceLabel, Money >= static_cast<float>(cost));
}

void ShopOfferScr::Buy(int kind, int cost) {
    if (_ShopScr) _ShopScr->BuyBarricade(kind, cost);
}

} // namespace holdout

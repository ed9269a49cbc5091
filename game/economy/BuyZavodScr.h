#pragma once

#include "game/economy/ShopOfferScr.h"

namespace holdout {

// The factory offer of a shop panel: one price, greyed out while the player cannot pay it.
class BuyZavodScr : public ShopOfferScr {
public:
    int ZavodCosts = 200;
    // The construction kind bought.
    int ZavodIndex = 4;

    void Update() override;
    void ClickBuy() override;
};

} // namespace holdout

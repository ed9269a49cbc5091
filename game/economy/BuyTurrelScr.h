#pragma once

#include "game/economy/ShopOfferScr.h"

namespace holdout {

// The turret offer of a shop panel: one price, greyed out while the player cannot pay it.
class BuyTurrelScr : public ShopOfferScr {
public:
    int TurrelCosts = 200;
    // The construction kind bought.
    int TurrelIndex = 3;

    void Update() override;
    void ClickBuy() override;
};

} // namespace holdout

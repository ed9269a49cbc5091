#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace holdout {

class GeneralScr;
class ShopScr;

// What the barricade, turret and factory offers of a shop panel share: they sit on the panel's
// children, take the panel's player and refresh their face from that player's money every frame.
class ShopOfferScr : public engine::Behaviour {
public:
    int PlayerNumber = 1;
    engine::Ref<GeneralScr> _GeneralScr;
    engine::Ref<ShopScr> _ShopScr;
    // The player's money as read at the latest refresh.
    float Money = 0;

    void Start() override;
    virtual void ClickBuy() = 0;

protected:
    // Reads the player's money into Money; false when the offer has no panel.
    bool ReadMoney();
    // The turret and factory offers: one price, the offer button and its price label.
    void RefreshFixedPrice(int cost, int offer, int priceLabel);
    void Buy(int kind, int cost);
};

} // namespace holdout

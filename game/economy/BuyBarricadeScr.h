#pragma once

#include "engine/core/Asset.h"
#include "engine/render/Sprite.h"
#include "game/economy/ShopOfferScr.h"

#include <vector>

namespace holdout {

// The barricade offer of a shop panel: always the most expensive kind the player can pay for now,
// or the cheapest, greyed out, when the money does not reach it.
class BuyBarricadeScr : public ShopOfferScr {
public:
    std::vector<engine::Asset<engine::Sprite>> BarricadeImages;
    std::vector<int> BarricadeCosts;
    // The kind on offer.
    int BarricadeIndex = 0;

    void Update() override;
    void ClickBuy() override;
};

} // namespace holdout

/*
 * Picks one barricade kind to offer from the money the player has, shows its picture and price on
 * the shop panel, and keeps its index so that a click buys the kind on show. Update does nothing
 * when ReadMoney fails or no costs are set.
 */
#include "game/economy/BuyBarricadeScr.h"

#include "engine/core/Reflection.h"
#include "game/economy/PurchaseUi.h"
#include "game/economy/ShopScr.h"
#include "game/shell/GeneralScr.h"

namespace holdout {

HOLDOUT_REFLECT(BuyBarricadeScr) {
    type.Field("BarricadeImages", &BuyBarricadeScr::BarricadeImages)
        .Field("BarricadeCosts", &BuyBarricadeScr::BarricadeCosts)
        .Field("PlayerNumber", &BuyBarricadeScr::PlayerNumber)
        .Field("BarricadeIndex", &BuyBarricadeScr::BarricadeIndex)
        .Field("_GeneralScr", &BuyBarricadeScr::_GeneralScr)
        .Field("_ShopScr", &BuyBarricadeScr::_ShopScr)
        .Field("Money", &BuyBarricadeScr::Money);
    type.Op("ClickBuy", &BuyBarricadeScr::ClickBuy);
}

void BuyBarricadeScr::Update() {
    if (!ReadMoney() || BarricadeCosts.empty()) return;
    const bool buyable = Money >= static_cast<float>(BarricadeCosts[0]);
    // The last affordable entry wins, so costs must rise with the index for it to be the dearest.
    // With costs 100, 200 and 300, Money 250 ends at index 1; Money 50 leaves index 0, shown as
    // not buyable.
    BarricadeIndex = 0;
    if (buyable)
        for (size_t i = 0; i < BarricadeCosts.size(); ++i)
            if (Money >= static_cast<float>(BarricadeCosts[i])) BarricadeIndex = static_cast<int>(i);
    const size_t k = static_cast<size_t>(BarricadeIndex);
    // With fewer pictures than costs, the picture already on the button stays.
    if (k < BarricadeImages.size())
        PurchaseUi::SetSprite(PurchaseUi::Child(&gameObject(), 0), BarricadeImages[k]);
    PurchaseUi::SetText(_ShopScr->Part(ShopScr::kBarricadePrice), std::to_string(BarricadeCosts[k]));
    _ShopScr->ShowOffer(ShopScr::kBarricadeOffer, ShopScr::kBarricadePrice, buyable);
}

// The kind shown at the latest refresh is the one bought; the panel checks its price again.
void BuyBarricadeScr::ClickBuy() {
    if (BarricadeIndex >= 0 && static_cast<size_t>(BarricadeIndex) < BarricadeCosts.size())
        Buy(BarricadeIndex, BarricadeCosts[static_cast<size_t>(BarricadeIndex)]);
}

} // namespace holdout

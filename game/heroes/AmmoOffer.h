#pragma once

#include "engine/core/Component.h"

namespace holdout {

// The ammunition button a hero shows while its reserve runs low, as the hero sees it: the hero
// writes every frame what the button sells for its weapon in hand.
class AmmoOffer : public engine::Behaviour {
public:
    float Cost = 0;
    // The hero's weapon slot (weapon number - 1).
    int BuyIndex = 0;
    int AmmoToBuy = 30;
};

} // namespace holdout

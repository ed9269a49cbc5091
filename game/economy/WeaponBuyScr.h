#pragma once

#include "engine/core/Component.h"

namespace holdout {

// The weapon offer of a shop panel: a click buys the panel's next weapon.
class WeaponBuyScr : public engine::Behaviour {
public:
    void ClickBuy();
};

} // namespace holdout

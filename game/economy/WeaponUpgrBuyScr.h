#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace holdout {

class GeneralScr;
class WeaponUpgrScr;

// The buy button of an upgrades row (its parent carries the row's WeaponUpgrScr): pays the next
// upgrade's price in diamonds, stores the new level and the balance at once and has every row of
// the screen check its price against what is left. It buys nothing when the balance does not
// cover the price or the weapon is fully upgraded, whatever state the button is in.
class WeaponUpgrBuyScr : public engine::Behaviour {
public:
    engine::Ref<GeneralScr> _GeneralScr;
    engine::Ref<WeaponUpgrScr> _WeaponUpgrScr;

    void Start() override;
    void Buy();

private:
    void FindParts();
};

} // namespace holdout

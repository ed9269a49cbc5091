#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace holdout {

class GeneralScr;

// The level-selection button that opens the upgrades screen: made usable when the screen opens,
// its child 2 (a "new" mark) put away.
class WeaponsBtScr : public engine::Behaviour {
public:
    engine::Ref<GeneralScr> _GeneralScr;

    void Start() override;
    void Refresh();
};

} // namespace holdout

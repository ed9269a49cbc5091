#pragma once

#include "engine/core/Component.h"

namespace holdout {

// On the strip of player-count tabs of the menu: shows the count the controller holds (tab
// PlayersCount - 1) when the menu opens, also on a return to the menu after a count was chosen.
class PlayersCountTabsScr : public engine::Behaviour {
public:
    void Start() override;
};

} // namespace holdout

#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace holdout {

// A player's money panel: its child 0 shows player 1's purse (NumPlayer 1) or the purse that
// player 2 and the partners share; child 2 names the owner, the partners in a game of one player.
class MoneyScr : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> General;
    int NumPlayer = 1;

    void Start() override;
    void Update() override;
};

} // namespace holdout

#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/heroes/BoomBase.h"

#include <vector>

namespace holdout {

// An explosion of the zombies' side: wears down the placed items and the heroes within its
// reach and throws the heroes away from its centre.
class EnemyBoomScr : public BoomBase {
public:
    std::vector<engine::Ref<engine::GameObject>> Heroes;

    EnemyBoomScr() : BoomBase(20) {}

    void BoomDamage();

private:
    void HurtItems();
    void HurtHeroes();
};

} // namespace holdout

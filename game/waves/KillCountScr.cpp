/*
 * Looks up the wave manager and the general object once, in Awake, and adds one kill to the
 * manager when its own object is destroyed.
 */
#include "game/waves/KillCountScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/shell/GeneralScr.h"
#include "game/waves/GameManagerScr.h"

namespace holdout {

HOLDOUT_REFLECT(KillCountScr) {}

void KillCountScr::Awake() {
    if (engine::GameObject* manager = world().Find("GameManager"))
        manager_ = manager->GetComponent<GameManagerScr>();
    if (engine::GameObject* general = world().Find("GeneralObj"))
        general_ = general->GetComponent<GeneralScr>();
}

void KillCountScr::OnDestroy() {
    // Without a general object this guard is skipped and the kill still counts.
    if (general_ && general_->isPaused) return;
    if (!manager_ || manager_->isWin || manager_->isDef) return;
    manager_->KilledZombies += 1;
}

} // namespace holdout

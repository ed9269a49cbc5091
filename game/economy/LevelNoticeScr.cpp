/*
 * Adds up frame time while the controller is not paused and switches its own object off once the
 * sum reaches ShowTime; with no controller found, time simply runs on.
 */
#include "game/economy/LevelNoticeScr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/shell/GeneralScr.h"

namespace holdout {

HOLDOUT_REFLECT(LevelNoticeScr) {
    type.Field("ShowTime", &LevelNoticeScr::ShowTime).Field("Shown", &LevelNoticeScr::Shown);
}

void LevelNoticeScr::Start() {
    general_ = GlobalController(world());
}

void LevelNoticeScr::Update() {
    if (general_ && general_->isPaused) return;
    Shown += world().time().deltaTime;
    if (Shown >= ShowTime) gameObject().SetActive(false);
}

} // namespace holdout

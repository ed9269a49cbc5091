/*
 * Among objects of the same name that carry this component, keeps the one that claimed `first` and
 * destroys a newcomer in Awake.
 */
#include "game/economy/SurviveScenesScr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace holdout {

HOLDOUT_REFLECT(SurviveScenesScr) {
    type.Field("first", &SurviveScenesScr::first);
}

void SurviveScenesScr::Awake() {
    world().DontDestroyOnLoad(&gameObject());
    for (SurviveScenesScr* other : world().FindObjectsOfType<SurviveScenesScr>(true))
        if (other != this && other->first && other->gameObject().name() == gameObject().name()) {
            world().Destroy(&gameObject());
            return;
        }
    // Claimed only after the search, so a copy being removed never passes for the keeper.
    first = true;
}

} // namespace holdout

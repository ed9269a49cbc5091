/*
 * Registers the behaviour with an UpdateManager as it awakes.
 */
#include "game/presentation/OverridableBehaviour.h"

#include "game/presentation/UpdateManager.h"

namespace holdout {

void OverridableBehaviour::Awake() {
    UpdateManager::AddItem(*this);
}

} // namespace holdout

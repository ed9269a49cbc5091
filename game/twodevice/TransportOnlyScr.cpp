/*
 * Switches its own object off at Start when the world's transport reports itself unavailable;
 * otherwise the object is left as it is.
 */
#include "game/twodevice/TransportOnlyScr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/platform/net/TransportSystem.h"

namespace holdout {

HOLDOUT_REFLECT(TransportOnlyScr) {}

void TransportOnlyScr::Start() {
    if (!world().RequireSystem<engine::TransportSystem>().transport().available())
        gameObject().SetActive(false);
}

} // namespace holdout

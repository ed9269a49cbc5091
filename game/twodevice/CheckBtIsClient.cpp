/*
 * Switches its own object off in Start if the global controller reports a two-device client;
 * without a controller the object stays on.
 */
#include "game/twodevice/CheckBtIsClient.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/shell/GeneralScr.h"

namespace holdout {

HOLDOUT_REFLECT(CheckBtIsClient) {}

void CheckBtIsClient::Start() {
    auto* controller = GlobalController(world());
    if (controller && controller->IsTwoDeviceClient()) gameObject().SetActive(false);
}

} // namespace holdout

#include "game/twodevice/IDScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/shell/GeneralScr.h"

namespace holdout {

HOLDOUT_REFLECT(IDScr) {
    type.Field("ID", &IDScr::ID);
}

void IDScr::Start() {
    auto* controller = GlobalController(world());
    // One given an identity already (the link names what it sends as it meets it) keeps it.
    if (controller && controller->isMultiplayer && controller->isServer && ID == 0) ID = controller->GetID();
}

} // namespace holdout

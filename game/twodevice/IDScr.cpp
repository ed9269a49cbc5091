#include "game/twodevice/IDScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/shell/GeneralScr.h"

namespace holdout {

HOLDOUT_REFLECT(IDScr) {
    type.Field("ID", &IDScr::ID);
}

void IDScr::Start() {
    engine::GameObject* general = world().Find("GeneralObj");
    auto* controller = general ? general->GetComponent<GeneralScr>() : nullptr;
    if (controller && controller->isMultiplayer && controller->isServer) ID = controller->GetID();
}

} // namespace holdout

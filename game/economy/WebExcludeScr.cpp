/*
 * Finds the controller once, then checks its web flag every frame until the object is switched
 * off.
 */
#include "game/economy/WebExcludeScr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/shell/GeneralScr.h"

namespace holdout {

HOLDOUT_REFLECT(WebExcludeScr) {
    type.Field("_GeneralScr", &WebExcludeScr::_GeneralScr);
}

void WebExcludeScr::Start() {
    _GeneralScr = GlobalController(world());
}

void WebExcludeScr::Update() {
    // Without a controller the object stays visible.
    if (_GeneralScr && _GeneralScr->IsWeb) gameObject().SetActive(false);
}

} // namespace holdout

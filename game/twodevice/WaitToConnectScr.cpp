#include "game/twodevice/WaitToConnectScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/shell/GeneralScr.h"
#include "game/twodevice/GBtScr.h"

namespace holdout {

HOLDOUT_REFLECT(WaitToConnectScr) {
    type.Field("_GBtScr", &WaitToConnectScr::_GBtScr).Field("_GeneralScr", &WaitToConnectScr::_GeneralScr);
}

void WaitToConnectScr::Start() {
    if (engine::GameObject* link = world().Find("GBtObj")) _GBtScr = link->GetComponent<GBtScr>();
    _GeneralScr = GlobalController(world());
}

void WaitToConnectScr::Update() {
    if (_GBtScr && _GBtScr->isConnected && _GeneralScr) _GeneralScr->LoadScene("Levels_level");
}

} // namespace holdout

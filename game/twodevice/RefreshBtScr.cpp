/*
 * Starts device searches over the link and handles the window shown while connecting. The
 * indicator image doubles as the state of the search: while it is enabled, ButtonClick returns
 * without asking the link again.
 */
#include "game/twodevice/RefreshBtScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/shell/GeneralScr.h"
#include "game/toolkit/UniScrs.h"
#include "game/twodevice/GBtScr.h"

namespace holdout {

HOLDOUT_REFLECT(RefreshBtScr) {
    type.Field("_GBtScr", &RefreshBtScr::_GBtScr)
        .Field("_GeneralScr", &RefreshBtScr::_GeneralScr)
        .Field("RefreshObj", &RefreshBtScr::RefreshObj)
        .Field("LoaderObj", &RefreshBtScr::LoaderObj);
    type.Op("ButtonClick", &RefreshBtScr::ButtonClick).Op("DeviceClicked", &RefreshBtScr::DeviceClicked);
}

void RefreshBtScr::Start() {
    if (engine::GameObject* link = world().Find("GBtObj")) _GBtScr = link->GetComponent<GBtScr>();
    _GeneralScr = GlobalController(world());
    RefreshObj = world().Find("RefreshObj");
    // The first search starts without a click. It must come after the lookups above, since
    // ButtonClick uses both the link and the indicator.
    ButtonClick();
}

engine::Component* RefreshBtScr::Indicator() const {
    return RefreshObj ? RefreshObj->GetComponent<engine::Image>() : nullptr;
}

void RefreshBtScr::ButtonClick() {
    engine::Component* indicator = Indicator();
    if (indicator && indicator->enabled()) return;
    if (_GBtScr) _GBtScr->GBt_Find();
    // This blocks the next click; without an indicator image, each click starts a search.
    if (indicator) indicator->SetEnabled(true);
}

void RefreshBtScr::Update() {
    if (_GBtScr && _GBtScr->isPairFailed) UniScrs::DestroyObjectWithTag("Loader");
}

void RefreshBtScr::DeviceClicked() {
    if (LoaderObj) UniScrs::CreateUIObject(*LoaderObj, {0, 0, 0}, 0, {0, 0, 0});
}

} // namespace holdout

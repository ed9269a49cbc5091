/*
 * Polls the link component looked up in Start and loads level selection once that reports a
 * connection. If the link is the server and its pairing has failed, the host window's labels are
 * changed once, by giving two ini_get texts new keys and blanking the address.
 */
#include "game/twodevice/WaitToConnectScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/ini_get.h"
#include "game/toolkit/UniScrs.h"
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
    if (_GBtScr && _GBtScr->isServer && _GBtScr->isPairFailed && !saidHostingFailed_) SayHostingFailed();
}

void WaitToConnectScr::SayHostingFailed() {
    // Set before the labels are touched, so Update does not come back here on the next frame even
    // when a label was not found.
    saidHostingFailed_ = true;
    auto say = [this](const char* label, const char* key) {
        engine::GameObject* object = UniScrs::FindObject(&gameObject(), label);
        auto* text = object ? object->GetComponent<ini_get>() : nullptr;
        if (!text) return;
        text->number_val = key;
        text->Resfresh();
    };
    say("HostTitleTx", "419");
    say("HostHelpTx", "418");
    if (engine::GameObject* address = UniScrs::FindObject(&gameObject(), "HostAddressTx"))
        if (auto* text = address->GetComponent<engine::Text>()) text->text.clear();
}

} // namespace holdout

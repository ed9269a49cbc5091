/*
 * A click on an entry of the device list passes that entry's name and address to the GBtScr on
 * "GBtObj"; with no such object or component it does nothing.
 */
#include "game/twodevice/DeviceBt.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/twodevice/GBtScr.h"

namespace holdout {

HOLDOUT_REFLECT(DeviceBt) {
    type.Field("Name", &DeviceBt::Name).Field("Address", &DeviceBt::Address);
    type.Op("ConnectToDevice", &DeviceBt::ConnectToDevice);
}

void DeviceBt::ConnectToDevice() {
    engine::GameObject* link = world().Find("GBtObj");
    if (auto* transport = link ? link->GetComponent<GBtScr>() : nullptr)
        transport->ConnectToDevice(Name, Address);
}

} // namespace holdout

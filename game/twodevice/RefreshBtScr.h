#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace holdout {

class GBtScr;
class GeneralScr;

// The search button of the device list. A click starts one search, shown by the indicator image
// of "RefreshObj", and a search under way is not started again. While the last connection attempt
// has failed it closes the connecting windows (tagged "Loader"), one a frame.
class RefreshBtScr : public engine::Behaviour {
public:
    engine::Ref<GBtScr> _GBtScr;
    engine::Ref<GeneralScr> _GeneralScr;
    engine::Ref<engine::GameObject> RefreshObj;
    engine::Ref<engine::GameObject> LoaderObj;

    void Start() override;
    void Update() override;

    void ButtonClick();
    // A device of the list was chosen: the connecting window shows until it is connected.
    void DeviceClicked();

private:
    // The indicator's image, or null when "RefreshObj" has none.
    engine::Component* Indicator() const;
};

} // namespace holdout

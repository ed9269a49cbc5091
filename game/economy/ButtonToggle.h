#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace holdout {

class GeneralScr;

// One tab of a tab strip. The strip is the tab's parent; the strip's own parent holds, as its
// child 0, the page container whose child k is the page of tab k. The tab that is on is yellow.
class ButtonToggle : public engine::Behaviour {
public:
    bool ToggleOn = false;
    int index = 0;
    engine::Ref<GeneralScr> _GeneralScr;

    void Start() override;
    void Toggle(bool isOn);
    void ToggleClick();
    // What a click does apart from its sound: this tab on and its page shown, the others off.
    void Select();

private:
    engine::Transform* Strip() const;
    engine::Transform* Pages() const;
};

} // namespace holdout

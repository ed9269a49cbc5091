#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace holdout {

// A button that shrinks to 90 % while it is held down, if it can be pressed.
class ButtonScr : public engine::Behaviour {
public:
    engine::Vec3 StartScale{1, 1, 1};

    void Start() override;
    void PressButton();
    void ReleaseButton();
};

} // namespace holdout

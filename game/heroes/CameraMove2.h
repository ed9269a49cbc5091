#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace holdout {

// A camera that pans back and forth between two limits by a fixed step per frame (not scaled by
// the frame time), for scenes that show the field without heroes.
class CameraMove2 : public engine::Behaviour {
public:
    engine::Vec3 SpeedMove{2, 0, 0};
    float LeftBorder = -130;
    float RightBorder = 2100;
    bool isRight = true;

    void Update() override;
};

} // namespace holdout

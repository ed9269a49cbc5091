#pragma once

#include "engine/core/Component.h"

namespace holdout {

// The level camera on "Main Camera": follows the living human heroes, keeps to the field, shakes
// on request and publishes the visible strip that sight and the pull into view use.
class CameraMove : public engine::Behaviour {
public:
    float ShakeTime = 0;
    float MaxShakeTime = 10;
    float _PowerShake = 0;
    float frustumWidth = 0;
    float LeftBoard = 0;
    float RightBoard = 0;

    void Shake(float PowerShake);
};

} // namespace holdout

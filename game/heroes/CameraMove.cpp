#include "game/heroes/CameraMove.h"

#include "engine/core/Reflection.h"

namespace holdout {

void CameraMove::Shake(float PowerShake) {
    _PowerShake = PowerShake;
    ShakeTime = MaxShakeTime;
}

HOLDOUT_REFLECT(CameraMove) {
    type.Field("ShakeTime", &CameraMove::ShakeTime)
        .Field("MaxShakeTime", &CameraMove::MaxShakeTime)
        .Field("_PowerShake", &CameraMove::_PowerShake)
        .Field("frustumWidth", &CameraMove::frustumWidth)
        .Field("LeftBoard", &CameraMove::LeftBoard)
        .Field("RightBoard", &CameraMove::RightBoard);
}

} // namespace holdout

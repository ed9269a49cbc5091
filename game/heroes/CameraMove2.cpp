/*
 * Pans its object back and forth by a fixed step, turning it round past either border.
 */
#include "game/heroes/CameraMove2.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace holdout {

void CameraMove2::Update() {
    engine::Transform& own = transform();
    own.SetPosition(own.position() + (isRight ? SpeedMove : -SpeedMove));
    float x = own.position().x;
    // The step comes before this check, so from 2100 the default camera still moves to 2102 and
    // then turns.
    if (x > RightBorder) isRight = false;
    if (x < LeftBorder) isRight = true;
}

HOLDOUT_REFLECT(CameraMove2) {
    type.Field("SpeedMove", &CameraMove2::SpeedMove)
        .Field("LeftBorder", &CameraMove2::LeftBorder)
        .Field("RightBorder", &CameraMove2::RightBorder)
        .Field("isRight", &CameraMove2::isRight);
}

} // namespace holdout

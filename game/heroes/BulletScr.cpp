#include "game/heroes/BulletScr.h"

#include "engine/core/Reflection.h"

namespace holdout {

void BulletScr::CalculateMoveVector() {}

HOLDOUT_REFLECT(BulletScr) {
    type.Field("Dmg", &BulletScr::Dmg)
        .Field("Speed", &BulletScr::Speed)
        .Field("VisibleOnTime", &BulletScr::VisibleOnTime)
        .Field("BulletsSprites", &BulletScr::BulletsSprites)
        .Field("IsHeal", &BulletScr::IsHeal)
        .Field("IsOwn", &BulletScr::IsOwn)
        .Field("Shooter", &BulletScr::Shooter);
}

} // namespace holdout

#include "game/heroes/ItemScr.h"

#include "engine/core/Reflection.h"

namespace holdout {

void ItemScr::ZombieHit() {}

HOLDOUT_REFLECT(ItemScr) {
    type.Field("MaxHp", &ItemScr::MaxHp).Field("Hp", &ItemScr::Hp).Field("isMig", &ItemScr::isMig);
}

} // namespace holdout

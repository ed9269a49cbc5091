#include "game/enemies/ZombieScr.h"

#include "engine/core/Reflection.h"

namespace holdout {

HOLDOUT_REFLECT(ZombieScr) {
    type.Field("TypeZombie", &ZombieScr::TypeZombie);
    type.Field("AttackAnim", &ZombieScr::AttackAnim);
}

} // namespace holdout

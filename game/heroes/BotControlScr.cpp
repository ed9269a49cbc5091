#include "game/heroes/BotControlScr.h"

#include "engine/core/Reflection.h"

namespace holdout {

HOLDOUT_REFLECT(BotControlScr) {
    type.Field("DistanceToSeeZombie", &BotControlScr::DistanceToSeeZombie);
}

} // namespace holdout

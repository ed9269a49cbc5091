#include "game/heroes/TurelScr.h"

#include "engine/core/Reflection.h"

namespace holdout {

HOLDOUT_REFLECT(TurelScr) {
    type.Field("IsFlip", &TurelScr::IsFlip);
}

} // namespace holdout

#include "game/heroes/BarricadeAcceptScr.h"

#include "engine/core/Reflection.h"
#include "game/heroes/HeroScr.h"

namespace holdout {

HOLDOUT_REFLECT(BarricadeAcceptScr) {
    type.Field("parent", &BarricadeAcceptScr::parent);
}

} // namespace holdout

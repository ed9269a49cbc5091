/*
 * Registers the Childs list with the reflection system under its name.
 */
#include "game/toolkit/GetChilds.h"

#include "engine/core/Reflection.h"

namespace holdout {

HOLDOUT_REFLECT(GetChilds) {
    type.Field("Childs", &GetChilds::Childs);
}

} // namespace holdout

/*
 * Registers the family number under the reflected name "index".
 */
#include "game/toolkit/object_index_scr.h"

#include "engine/core/Reflection.h"

namespace holdout {

HOLDOUT_REFLECT(object_index_scr) {
    type.Field("index", &object_index_scr::index);
}

} // namespace holdout

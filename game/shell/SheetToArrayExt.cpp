/*
 * Registers the component's two text fields with reflection under their member names.
 */
#include "game/shell/SheetToArrayExt.h"

#include "engine/core/Reflection.h"

namespace holdout {

HOLDOUT_REFLECT(SheetToArrayExt) {
    type.Field("SheetPath", &SheetToArrayExt::SheetPath);
    type.Field("SheetName", &SheetToArrayExt::SheetName);
}

} // namespace holdout

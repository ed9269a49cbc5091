/*
 * Registers the marker type for reflection, with no fields or operations.
 */
#include "game/economy/PcButtonsScr.h"

#include "engine/core/Reflection.h"

namespace holdout {

HOLDOUT_REFLECT(PcButtonsScr) {}

} // namespace holdout

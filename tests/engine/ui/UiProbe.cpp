/*
 * Makes the probe's Hit and Say callable by name from data.
 */
#include "UiFixture.h"
#include "engine/core/Reflection.h"

using test::UiProbe;

HOLDOUT_REFLECT(UiProbe) {
    type.Op("Hit", &UiProbe::Hit);
    type.Op("Say", &UiProbe::Say);
}

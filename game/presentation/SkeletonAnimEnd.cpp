/*
 * Checks in every Update whether the skeleton's animation is complete and, if so, destroys the
 * object.
 */
#include "game/presentation/SkeletonAnimEnd.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/toolkit/UniScrs.h"

namespace holdout {

HOLDOUT_REFLECT(SkeletonAnimEnd) {}

void SkeletonAnimEnd::Update() {
    if (UniScrs::isAnimComplete(gameObject())) world().Destroy(&gameObject());
}

} // namespace holdout

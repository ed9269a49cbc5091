/*
 * Destroys its own object when the animation event reaches AnimationEnd through the operation
 * reflected here.
 */
#include "game/presentation/AnimEnd.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace holdout {

HOLDOUT_REFLECT(AnimEnd) {
    type.Op("AnimationEnd", &AnimEnd::AnimationEnd);
}

void AnimEnd::AnimationEnd() {
    world().Destroy(&gameObject());
}

} // namespace holdout

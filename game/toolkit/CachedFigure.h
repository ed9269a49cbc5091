#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "game/toolkit/CachedComponent.h"

namespace holdout {

// The skeleton animation that UniScrs::Figure finds on an object, remembered (CachedComponent)
// for the behaviours that animate their figure every frame. An object without one throws as the
// wrappers do.
class CachedFigure {
public:
    engine::SkeletonAnimation& Of(engine::GameObject& obj);

private:
    CachedComponent<engine::SkeletonAnimation> held_;
};

} // namespace holdout

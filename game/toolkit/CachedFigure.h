#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace holdout {

// The skeleton animation that UniScrs::Figure finds on an object, remembered for the behaviours
// that animate their figure every frame. An object's first skeleton animation stays its first for
// as long as it lives (components only join at the end), so the one held is the answer until it
// is gone or another object is asked about; then the lookup runs again, throwing as the wrappers do.
class CachedFigure {
public:
    engine::SkeletonAnimation& Of(const engine::Ref<engine::GameObject>& obj);

private:
    engine::Ref<engine::SkeletonAnimation> held_;
};

} // namespace holdout

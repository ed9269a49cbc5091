#include "game/toolkit/CachedFigure.h"

#include "game/toolkit/UniScrs.h"

namespace holdout {

engine::SkeletonAnimation& CachedFigure::Of(const engine::Ref<engine::GameObject>& obj) {
    if (engine::SkeletonAnimation* held = held_.get(); held && obj == &held->gameObject()) return *held;
    engine::SkeletonAnimation& found = UniScrs::Figure(obj);
    held_ = &found;
    return found;
}

} // namespace holdout

/*
 * Answers from the cached lookup, and asks UniScrs::Figure when that finds no component.
 */
#include "game/toolkit/CachedFigure.h"

#include "game/toolkit/UniScrs.h"

namespace holdout {

engine::SkeletonAnimation& CachedFigure::Of(engine::GameObject& obj) {
    if (engine::SkeletonAnimation* figure = held_.Of(obj)) return *figure;
    return UniScrs::Figure(&obj);
}

} // namespace holdout

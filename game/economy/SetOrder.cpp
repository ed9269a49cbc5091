/*
 * Computes a drawing order from the object's height and writes it to the renderer that Start
 * looked up. Start applies it once, which is enough for objects that stand still; isChangeAlways
 * makes Update repeat it every frame for those that move.
 */
#include "game/economy/SetOrder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace holdout {

HOLDOUT_REFLECT(SetOrder) {
    type.Field("isSkeletonAnim", &SetOrder::isSkeletonAnim);
    type.Field("isChangeAlways", &SetOrder::isChangeAlways);
    type.Field("AddY", &SetOrder::AddY);
    type.Field("IsHasChilds", &SetOrder::IsHasChilds);
}

// With addY 100, a y of 2.9 gives 98 and a y of -3.7 gives 103. Heights between -1 and 1 share the
// order addY, because both sides are cut to 0.
int SetOrder::OrderAt(int addY, float y) {
    // Cut towards zero, as a cast does.
    return addY - static_cast<int>(y);
}

void SetOrder::Start() {
    if (isSkeletonAnim)
        figure_ = gameObject().GetComponent<engine::SkeletonAnimation>();
    else
        sprite_ = gameObject().GetComponent<engine::SpriteRenderer>();
    // One of the two references is looked up, chosen by isSkeletonAnim, so the other stays empty
    // and Apply skips it.
    if (!figure_ && !sprite_)
        engine::Log::WarningOnce("SetOrder." + gameObject().name(),
                                 "SetOrder on '" + gameObject().name() + "': no " +
                                     (isSkeletonAnim ? "skeleton animation" : "sprite") + " to order");
    Apply();
}

void SetOrder::Update() {
    if (isChangeAlways) Apply();
}

void SetOrder::Apply() {
    const int order = OrderAt(AddY, transform().position().y);
    if (figure_) figure_->sortingOrder = order;
    if (sprite_) sprite_->sortingOrder = order;
    if (!IsHasChilds) return;
    // Direct children alone are reached, and they are looked up on each call, so a child added
    // later is ordered at the next one. Their order + 1 equals that of an object one whole unit
    // lower.
    for (int k = 0; k < transform().childCount(); ++k)
        if (auto* child = transform().GetChild(k)->gameObject().GetComponent<engine::SpriteRenderer>())
            child->sortingOrder = order + 1;
}

} // namespace holdout

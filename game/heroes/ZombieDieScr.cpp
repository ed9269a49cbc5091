/*
 * Plays the death animation with a short red flash and then removes the object. IsNoWaitDie
 * chooses how it ends: when set, Update waits for the animation to complete, otherwise a timer of
 * kLifetime queued in Start does it.
 */
#include "game/heroes/ZombieDieScr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/presentation/SkeletonOptimize.h"
#include "game/toolkit/UniScrs.h"

namespace holdout {

HOLDOUT_REFLECT(ZombieDieScr) {
    type.Field("DieAnim", &ZombieDieScr::DieAnim);
    type.Field("IsNoWaitDie", &ZombieDieScr::IsNoWaitDie);
    type.Op("ReturnColor", &ZombieDieScr::ReturnColor);
    type.Op("Destroy", &ZombieDieScr::Destroy);
}

void ZombieDieScr::Start() {
    engine::Ref<engine::GameObject> self(&gameObject());
    UniScrs::SetAnim(self, DieAnim, false, 1);
    if (!IsNoWaitDie) Invoke("Destroy", kLifetime);
    // A scene without the optimizer object skips this step, and the death plays as usual.
    if (engine::GameObject* optimizer = world().Find("SkeletonOptimizerObj"))
        if (auto* optimize = optimizer->GetComponent<SkeletonOptimize>())
            optimize->AddSkeletonObject(&gameObject());
    UniScrs::SetAnimColor(self, 1, 0.2f, 0.2f, 1);
    Invoke("ReturnColor", kFlashTime);
}

void ZombieDieScr::Update() {
    // Removal goes through the same Destroy operation as the timer, with no delay.
    if (IsNoWaitDie && UniScrs::isAnimComplete(&gameObject())) Invoke("Destroy", 0);
}

void ZombieDieScr::ReturnColor() {
    UniScrs::SetAnimColor(&gameObject(), 1, 1, 1, 1);
}

void ZombieDieScr::Destroy() {
    world().Destroy(&gameObject());
}

} // namespace holdout

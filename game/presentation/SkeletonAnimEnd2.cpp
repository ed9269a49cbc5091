/*
 * Waits for the animation to complete, then creates the follow-up object and destroys this one in
 * the same Update, so the follow-up takes over its position and mirroring.
 */
#include "game/presentation/SkeletonAnimEnd2.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/toolkit/UniScrs.h"

namespace holdout {

HOLDOUT_REFLECT(SkeletonAnimEnd2) {
    type.Field("ObjToCreate", &SkeletonAnimEnd2::ObjToCreate);
    type.Field("_GeneralScr", &SkeletonAnimEnd2::_GeneralScr);
}

void SkeletonAnimEnd2::Start() {
    _GeneralScr = GlobalController(world());
}

// Without a controller this answers false, so the follow-up is still created.
bool SkeletonAnimEnd2::OnClient() const {
    return _GeneralScr && _GeneralScr->IsTwoDeviceClient();
}

void SkeletonAnimEnd2::Update() {
    if (!UniScrs::isAnimComplete(gameObject())) return;
    if (!OnClient() && ObjToCreate)
        UniScrs::CreateObject(*ObjToCreate, transform().position(), 0, UniScrs::GetAnimFlipX(gameObject()));
    world().Destroy(&gameObject());
}

} // namespace holdout

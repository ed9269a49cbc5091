#include "game/twodevice/HeroBScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/shell/GeneralScr.h"
#include "game/toolkit/UniScrs.h"

#include <algorithm>

namespace holdout {

HOLDOUT_REFLECT(HeroBScr) {
    type.Field("target", &HeroBScr::target)
        .Field("newScin", &HeroBScr::newScin)
        .Field("IsRight", &HeroBScr::IsRight)
        .Field("isShooting", &HeroBScr::isShooting)
        .Field("isDie", &HeroBScr::isDie)
        .Field("MaxHp", &HeroBScr::MaxHp)
        .Field("Hp", &HeroBScr::Hp)
        .Field("Spells", &HeroBScr::Spells)
        .Field("DopObjects", &HeroBScr::DopObjects)
        .Field("GetWeaponsLevelsArray", &HeroBScr::GetWeaponsLevelsArray)
        .Field("_GeneralScr", &HeroBScr::_GeneralScr);
}

// A glide covers a share of what is left, which in floating point never quite ends: close enough,
// the replica is put on its target, so that it stands there (a replica walks for as long as its
// target differs from where it is).
engine::Vec3 HeroBScr::Follow(engine::Vec3 at, engine::Vec3 target, float deltaTime, bool mayGlide) {
    if (mayGlide && UniScrs::SqrtDistance2(at, target) < kGlideSqrDistance) {
        const float t = std::clamp(kGlideRate * deltaTime, 0.0f, 1.0f);
        const engine::Vec3 glided = at + (target - at) * t;
        if ((target - glided).Length() > kArrived) return glided;
    }
    return target;
}

void HeroBScr::Start() {
    Spells.assign(kSpellCount, false);
    _GeneralScr = GlobalController(world());
    // Without a look of its own the replica keeps the one it was dressed in.
    if (_GeneralScr && _GeneralScr->IsTwoDeviceClient() && newScin)
        UniScrs::AnimAssetInit(&gameObject(), newScin);
}

void HeroBScr::Update() {
    const engine::Ref<engine::GameObject> self(&gameObject());
    const engine::Vec3 at = transform().position();
    if (UniScrs::GetAnimName(self) == "Stand" && target != at) UniScrs::SetAnim(self, "Walk", true, 1);
    if (UniScrs::isAnimComplete(self) && !isDie) {
        isShooting = false;
        UniScrs::SetAnim(self, "Stand", true, 1);
    }
    if (UniScrs::GetAnimName(self) != "Die" && isDie) {
        UniScrs::SetAnim(self, "Die", false, 1);
        if (!Spells.empty() && Spells[0] && !DopObjects.empty() && DopObjects[0])
            world().Instantiate(*DopObjects[0], at, 0);
    }
    transform().SetPosition(Follow(at, target, world().time().deltaTime, true));
}

} // namespace holdout

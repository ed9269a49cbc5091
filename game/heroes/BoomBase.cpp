/*
 * Tests a target against the blast radius and scales the damage, with Amount reading the dist that
 * Hits last stored.
 */
#include "game/heroes/BoomBase.h"

#include "engine/core/World.h"
#include "game/heroes/MainCameraShake.h"
#include "game/shell/GeneralScr.h"
#include "game/toolkit/UniScrs.h"

#include <algorithm>
#include <cmath>

namespace holdout {

void BoomBase::Start() {
    FindController();
}

void BoomBase::FindController() {
    if (_GeneralScr) return;
    _GeneralScr = GlobalController(world());
}

bool BoomBase::Hits(engine::Vec3 target) {
    dist = UniScrs::SqrtDistance2(target, transform().position());
    return dist <= SqrtDistance;
}

float BoomBase::Amount() const {
    // Both distances are squared: at half the radius (22500 of 90000) a Dmg of 10 gives 7.5,
    // rounded up to 8.
    return std::max(std::ceil(Dmg * (1 - dist / SqrtDistance)), 1.0f);
}

void BoomBase::ShakeAndSound() {
    ShakeMainCamera(world(), ShakePower);
    if (_GeneralScr) _GeneralScr->PlaySound(NumOfSound);
}

} // namespace holdout

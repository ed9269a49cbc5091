/*
 * Aims and fires on two separate clocks. Update chooses the target and turns the gun on each
 * frame, while Shoot queues itself again every kFireInterval and uses the target Update last left.
 * Start takes the gun from the first child and the muzzles from the gun's own children. IsFlip has
 * to be set before Start, because the pictures are mirrored only there.
 */
#include "game/heroes/TurelScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/heroes/BulletScr.h"
#include "game/shell/GeneralScr.h"
#include "game/toolkit/UniScrs.h"

namespace holdout {

namespace {
constexpr int kShotSound = 5;
// Facing left the gun is turned round; its picture is mirrored so that it stays upright.
constexpr float kLeftRotation = 180;
} // namespace

void TurelScr::Start() {
    _GeneralScr = GlobalController(world());
    if (engine::Transform* gun = transform().GetChild(0)) {
        TurelGun = &gun->gameObject();
        ShootPoint1 = gun->GetChild(0);
        ShootPoint2 = gun->GetChild(1);
    }
    Invoke("Shoot", kFireInterval);
    if (IsFlip) {
        if (auto* base = gameObject().GetComponent<engine::SpriteRenderer>()) base->flipX = true;
        if (TurelGun) {
            if (auto* gun = TurelGun->GetComponent<engine::SpriteRenderer>()) gun->flipY = true;
            TurelGun->transform().SetRotation(kLeftRotation);
        }
    }
    // The order is copied a little later, so one given to the base in the meantime still counts.
    Invoke("SetTurrelOrder", 0.1f);
}

// The last zombie in list order that qualifies is aimed at, not the nearest.
void TurelScr::Update() {
    // Cleared on each frame, so a zombie that has left the range or the list is not shot at again.
    target = nullptr;
    if (!_GeneralScr) return;
    const engine::Vec3 at = transform().position();
    // Distances are compared squared: a zombie 300 across and 600 up gives 450000 and is in range,
    // one 500 across and 500 up gives 500000 and is not.
    for (const auto& zombie : _GeneralScr->FindedZombies)
        if (zombie && OnMySide(*zombie) && UniScrs::SqrtDistance2(zombie->position(), at) < kSqrRange)
            target = zombie;
    if (target && TurelGun) UniScrs::RotateToPoint(*TurelGun, UniScrs::PositionXY(*target), kGunTurnSpeed);
}

bool TurelScr::OnMySide(const engine::Transform& zombie) const {
    const float x = transform().position().x;
    // A zombie at exactly the turret's x is on neither side.
    return IsFlip ? zombie.position().x < x : zombie.position().x > x;
}

// A shot leaves whether or not the gun has finished turning.
void TurelScr::Shoot() {
    // Queued before the checks, since the early returns below would otherwise stop the turret for
    // good at the first moment without a target.
    Invoke("Shoot", kFireInterval);
    if (!_GeneralScr || !target || !TurelGun) return;
    const engine::Ref<engine::Transform>& point = IsFlip ? ShootPoint2 : ShootPoint1;
    if (!point) return;
    const engine::Vec3 muzzle = point->position();
    // Bullet and effect take the gun's present rotation, not the direction to the target.
    const float aim = TurelGun->transform().rotation();
    if (Bullet) {
        bul = world().Instantiate(*Bullet, muzzle, aim);
        // Turret bullets are never upgraded.
        if (auto* shot = bul->GetComponent<BulletScr>()) shot->Dmg = 1;
    }
    if (Effect) effect = world().Instantiate(*Effect, muzzle, aim);
    _GeneralScr->PlaySound(kShotSound);
}

void TurelScr::SetTurrelOrder() {
    auto* base = gameObject().GetComponent<engine::SpriteRenderer>();
    auto* gun = TurelGun ? TurelGun->GetComponent<engine::SpriteRenderer>() : nullptr;
    // One above the base, so that the gun is drawn over it.
    if (base && gun) gun->sortingOrder = base->sortingOrder + 1;
}

HOLDOUT_REFLECT(TurelScr) {
    type.Field("IsFlip", &TurelScr::IsFlip)
        .Field("TurelGun", &TurelScr::TurelGun)
        .Field("ShootPoint1", &TurelScr::ShootPoint1)
        .Field("ShootPoint2", &TurelScr::ShootPoint2)
        .Field("_GeneralScr", &TurelScr::_GeneralScr)
        .Field("Bullet", &TurelScr::Bullet)
        .Field("Effect", &TurelScr::Effect)
        .Field("target", &TurelScr::target)
        .Field("bul", &TurelScr::bul)
        .Field("effect", &TurelScr::effect)
        .Op("Shoot", &TurelScr::Shoot)
        .Op("SetTurrelOrder", &TurelScr::SetTurrelOrder);
}

} // namespace holdout

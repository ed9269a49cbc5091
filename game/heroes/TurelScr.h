#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace holdout {

class GeneralScr;

// A placed turret: faces its builder's side, turns its gun towards a zombie on that side within
// range and fires a bullet every half second while it has one.
class TurelScr : public engine::Behaviour {
public:
    // Squared reach: 700 units.
    static constexpr float kSqrRange = 490000;
    static constexpr float kFireInterval = 0.5f;
    // Degrees a second the gun turns.
    static constexpr float kGunTurnSpeed = 10;

    bool IsFlip = false;
    engine::Ref<engine::GameObject> TurelGun;
    engine::Ref<engine::Transform> ShootPoint1;
    engine::Ref<engine::Transform> ShootPoint2;
    engine::Ref<GeneralScr> _GeneralScr;
    engine::Ref<engine::GameObject> Bullet;
    engine::Ref<engine::GameObject> Effect;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::GameObject> bul;
    engine::Ref<engine::GameObject> effect;

    void Start() override;
    void Update() override;

    void Shoot();
    void SetTurrelOrder();

private:
    bool OnMySide(const engine::Transform& zombie) const;
};

} // namespace holdout

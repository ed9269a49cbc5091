/*
 * Lifts its object a little on every Update, while a timer set in Start ends in the object's
 * destruction.
 */
#include "game/economy/MoneyFlyScr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace holdout {

HOLDOUT_REFLECT(MoneyFlyScr) {
    type.Field("Speed", &MoneyFlyScr::Speed);
    type.Field("LifeTime", &MoneyFlyScr::LifeTime);
    type.Field("_transform", &MoneyFlyScr::_transform);
    type.Op("Destroy", &MoneyFlyScr::Destroy);
}

void MoneyFlyScr::Start() {
    _transform = &transform();
    // The string has to agree with the operation name registered above.
    Invoke("Destroy", LifeTime);
}

// Per frame, not scaled by the frame time.
void MoneyFlyScr::Update() {
    if (!_transform) return;
    engine::Vec3 p = _transform->position();
    // At Speed 3, 60 frames lift it by 180 units and 30 frames by 90.
    _transform->SetPosition({p.x, p.y + Speed, p.z});
}

void MoneyFlyScr::Destroy() {
    world().Destroy(&gameObject());
}

} // namespace holdout

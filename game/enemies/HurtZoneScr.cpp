/*
 * Hurts heroes standing in an ellipse at fixed intervals, then fades its sprite and destroys its
 * object. Start caches the controller and the sprite's own alpha; Update advances Age, which alone
 * decides the stings, the fade and the end, so a single-player pause freezes all three together.
 */
#include "game/enemies/HurtZoneScr.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/heroes/HeroScr.h"
#include "game/shell/GeneralScr.h"

#include <algorithm>
#include <cmath>

namespace holdout {

HOLDOUT_REFLECT(HurtZoneScr) {
    type.Field("Dmg", &HurtZoneScr::Dmg)
        .Field("Interval", &HurtZoneScr::Interval)
        .Field("RadiusX", &HurtZoneScr::RadiusX)
        .Field("RadiusY", &HurtZoneScr::RadiusY)
        .Field("LifeTime", &HurtZoneScr::LifeTime)
        .Field("FadeTime", &HurtZoneScr::FadeTime)
        .Field("StartSound", &HurtZoneScr::StartSound)
        .Field("Age", &HurtZoneScr::Age);
}

void HurtZoneScr::Start() {
    general_ = GlobalController(world());
    nextSting_ = Interval;
    if (auto* picture = gameObject().GetComponent<engine::SpriteRenderer>()) startAlpha_ = picture->color.a;
    if (StartSound && general_ && general_->isSound)
        world().RequireSystem<engine::AudioSystem>().PlaySound(StartSound);
}

bool HurtZoneScr::Covers(engine::Vec3 point) const {
    if (RadiusX <= 0 || RadiusY <= 0) return false;
    engine::Vec3 centre = transform().position();
    float dx = (point.x - centre.x) / RadiusX;
    float dy = (point.y - centre.y) / RadiusY;
    // Both offsets are in units of their radius: with the defaults, 35 across and 13 into the
    // street give 0.25 + 0.25, which is inside.
    return dx * dx + dy * dy <= 1;
}

void HurtZoneScr::Update() {
    if (general_ && general_->isPaused && !general_->isMultiplayer) return;
    Age += world().time().deltaTime;
    // A long frame can owe several stings, paid one by one; the defaults give twelve, at 0.5 to
    // 6.0. An Interval of zero would never leave the loop.
    while (Interval > 0 && Age >= nextSting_ && nextSting_ <= LifeTime) {
        Sting();
        nextSting_ += Interval;
    }
    Fade();
    if (Age >= LifeTime) world().Destroy(&gameObject());
}

void HurtZoneScr::Sting() {
    for (engine::GameObject* object : world().FindGameObjectsWithTag("Heroes")) {
        auto* hero = object->GetComponent<HeroScr>();
        if (!hero || hero->isDie || !Covers(object->transform().position())) continue;
        world().Guarded(*hero, "ZombieHit", [hero] { hero->ZombieHit(); });
        // A Dmg of 2.9 takes 2 points, one of 0.9 none.
        hero->Hp -= std::trunc(Dmg);
    }
}

void HurtZoneScr::Fade() {
    auto* picture = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!picture || FadeTime <= 0) return;
    // With the defaults the alpha is untouched until Age 5, halved at 5.5 and zero at 6.
    picture->color.a = startAlpha_ * std::clamp((LifeTime - Age) / FadeTime, 0.0f, 1.0f);
}

} // namespace holdout

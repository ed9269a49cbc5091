#include "game/heroes/CameraMove.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/heroes/HeroScr.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/HeroReplicaBase.h"
#include "game/toolkit/UniScrs.h"

#include <cmath>

namespace holdout {

namespace {
// How fast the camera catches up with the heroes, in units per second.
constexpr float kFollowSpeed = 1000;
} // namespace

void CameraMove::Start() {
    _Camera = gameObject().GetComponent<engine::Camera>();
    _GeneralScr = GlobalController(world());
    Heroes.clear();
    for (engine::GameObject* hero : world().FindGameObjectsWithTag("Heroes")) Heroes.emplace_back(hero);
}

void CameraMove::Update() {
    Follow();
    MeasureView();
    KeepInsideField();
    NextShakeOffset();
}

void CameraMove::Shake(float PowerShake) {
    _PowerShake = PowerShake;
    ShakeTime = MaxShakeTime;
}

// A player's hero standing here, or on a two-device client the replica of the hero its player
// steers on the other device.
bool CameraMove::FollowsHero(const engine::GameObject& hero) {
    if (const auto* scr = hero.GetComponent<HeroScr>()) return !scr->isBot && !scr->isDie;
    const auto* replica = hero.GetComponent<HeroReplicaBase>();
    return replica && replica->steeredHere && !replica->isDie;
}

// Only the players' own heroes pull the camera: with every one of them down (or only partners on
// the field) it stays where it is, shake included.
void CameraMove::Follow() {
    HeroesCount = 0;
    engine::Vec3 sum;
    for (const auto& hero : Heroes) {
        if (!hero || !FollowsHero(*hero)) continue;
        sum += hero->transform().position();
        ++HeroesCount;
    }
    if (HeroesCount == 0) return;
    HeroesPosition = sum * (1.0f / static_cast<float>(HeroesCount));
    engine::Transform& own = transform();
    engine::Vec3 at = own.position();
    engine::Vec3 goal{HeroesPosition.x, 0, at.z};
    own.SetPosition(engine::MoveTowards(at, goal, kFollowSpeed * world().time().deltaTime) + RandomVector);
}

void CameraMove::MeasureView() {
    if (!_Camera) return;
    distance = transform().position().z - LayerZ;
    frustumHeight = std::fabs(2 * distance * std::tan(_Camera->fieldOfView * 0.5f * engine::kDegToRad));
    frustumWidth = std::fabs(frustumHeight * _Camera->aspect());
}

// The limits widen by the shake offset, so that a shake at the field's edge is not cut off.
void CameraMove::KeepInsideField() {
    engine::Transform& own = transform();
    engine::Vec3 at = own.position();
    float half = frustumWidth / 2;
    float shake = std::fabs(RandomVector.x);
    at.x = engine::Clamp(at.x, MinX - shake + half, MaxX + shake - half);
    own.SetPosition(at);
    LeftBoard = at.x - half;
    RightBoard = at.x + half;
}

// The offset changes on every second frame of a shake: with 10, 8, 6, 4 and 2 frames left.
void CameraMove::NextShakeOffset() {
    if (ShakeTime > 0) {
        if (std::fmod(ShakeTime, 2.0f) == 0) RandomVector = UniScrs::RandomVector3(_PowerShake);
        ShakeTime -= 1;
    } else {
        RandomVector = {};
    }
}

HOLDOUT_REFLECT(CameraMove) {
    type.Field("MinX", &CameraMove::MinX)
        .Field("MaxX", &CameraMove::MaxX)
        .Field("ShakeTime", &CameraMove::ShakeTime)
        .Field("MaxShakeTime", &CameraMove::MaxShakeTime)
        .Field("_PowerShake", &CameraMove::_PowerShake)
        .Field("RandomVector", &CameraMove::RandomVector)
        .Field("frustumHeight", &CameraMove::frustumHeight)
        .Field("frustumWidth", &CameraMove::frustumWidth)
        .Field("LayerZ", &CameraMove::LayerZ)
        .Field("distance", &CameraMove::distance)
        .Field("LeftBoard", &CameraMove::LeftBoard)
        .Field("RightBoard", &CameraMove::RightBoard)
        .Field("_Camera", &CameraMove::_Camera)
        .Field("_GeneralScr", &CameraMove::_GeneralScr)
        .Field("Heroes", &CameraMove::Heroes)
        .Field("HeroesCount", &CameraMove::HeroesCount)
        .Field("HeroesPosition", &CameraMove::HeroesPosition);
}

} // namespace holdout

#include "game/enemies/MovingAvoidObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "game/enemies/Steering.h"
#include "game/enemies/ZombieScr.h"
#include "game/shell/GeneralScr.h"
#include "game/toolkit/UniScrs.h"

#include <algorithm>
#include <cmath>

namespace holdout {

HOLDOUT_REFLECT(MovingAvoidObject) {
    type.Field("target", &MovingAvoidObject::target);
    type.Field("moveSpeed", &MovingAvoidObject::moveSpeed);
    type.Field("Colliders", &MovingAvoidObject::Colliders);
    type.Field("DeltaUvorot", &MovingAvoidObject::DeltaUvorot);
    type.Field("MinDistance", &MovingAvoidObject::MinDistance);
    type.Field("ToggleOn", &MovingAvoidObject::ToggleOn);
    type.Field("DeltaXYCenter", &MovingAvoidObject::DeltaXYCenter);
    type.Field("layer_mask", &MovingAvoidObject::layer_mask);
    type.Field("targetDirectionV", &MovingAvoidObject::targetDirectionV);
    type.Field("blockDirectionV", &MovingAvoidObject::blockDirectionV);
    type.Field("blockDirectionA", &MovingAvoidObject::blockDirectionA);
    type.Field("targetDirectionA", &MovingAvoidObject::targetDirectionA);
    type.Field("UvorotSign", &MovingAvoidObject::UvorotSign);
    type.Field("CanMove", &MovingAvoidObject::CanMove);
    type.Field("Timer", &MovingAvoidObject::Timer);
    type.Field("Point", &MovingAvoidObject::Point);
}

namespace {

using engine::Vec2;
using engine::Vec3;

Vec2 HeadingVector(float degrees) {
    float radians = degrees * engine::kDegToRad;
    return {std::cos(radians), std::sin(radians)};
}

} // namespace

void MovingAvoidObject::Start() {
    Timer += world().random().Range(0, kReplanFrames);
    if (engine::GameObject* hero = world().Find("Hero1Obj")) target = &hero->transform();
    layer_mask = engine::LayerMask::GetMask(Colliders);
    _ZombieScr = gameObject().GetComponent<ZombieScr>();
    Me = &transform();
    GeneralScr = GlobalController(world());
}

void MovingAvoidObject::UpdateMe() {
    if (target == nullptr || Me == nullptr) return;
    if (Timer % kReplanFrames == 0) Replan();
    Timer += 1;
    Vec3 own = Me->position();
    if (!CanMove || !ToggleOn || UniScrs::SqrtDistance2(own, target->position()) <= MinDistance) return;
    Vec2 heading = HeadingVector(targetDirectionA) * kRayLength;
    Vec2 goal{DeltaXYCenter.x + own.x + heading.x, DeltaXYCenter.y + own.y + heading.y};
    StepTowards(goal, moveSpeed * world().time().deltaTime * 30);
}

void MovingAvoidObject::Replan() {
    Vec3 own = Me->position();
    targetDirectionV = UnitOrZero(target->position() - own);
    targetDirectionA = UniScrs::FindDegree(targetDirectionV);
    // The swing's rays all start here and nothing moves while it tries them.
    engine::RayFan rays = engine::Physics2D::RaycastFan(own.xy(), kRayLength, layer_mask);
    rays.RaycastAll(targetDirectionV.xy(), hits);
    CheckRaycastAll(hits);
    CanMove = true;
    if (hits.empty()) return;
    CanMove = false;
    SwingRoundBlockers(rays, StandsInsideTwo(own.xy()));
}

// A ray starting inside a collider meets it at distance 0, whatever its heading: standing inside
// two blocking colliders (its own and a neighbour's, in a crowd), every heading is blocked. Any
// collider round the own position is on the ray towards the target at distance 0, so the point is
// asked about only when such a hit is left after the own one.
bool MovingAvoidObject::StandsInsideTwo(Vec2 own) const {
    bool touching = std::any_of(hits.begin(), hits.end(),
                                [](const engine::RaycastHit2D& hit) { return hit.distance == 0; });
    return touching && engine::Physics2D::OverlapPointAll(own, layer_mask).size() >= 2;
}

// Swings towards the side the target lies on, seen from the blockers' centre; a target straight
// behind them counts as counter-clockwise. After a full turn without a free way the heading points
// at the target again and the mover stands. Hemmed in, it turns just the same without casting the
// rays whose answer is known.
void MovingAvoidObject::SwingRoundBlockers(const engine::RayFan& rays, bool everyWayBlocked) {
    Vec3 own = Me->position();
    blockDirectionV = UnitOrZero(GetAllHitsV3(hits) - own);
    blockDirectionA = UniScrs::FindDegree(blockDirectionV);
    float side = blockDirectionV.x * targetDirectionV.y - blockDirectionV.y * targetDirectionV.x;
    UvorotSign = side >= 0 ? 1 : -1;
    targetDirectionA += static_cast<float>(DeltaUvorot * UvorotSign);
    int32_t swept = 0;
    while (true) {
        // The mover's own collider is always on the ray: alone, it means the way is free.
        if (!everyWayBlocked && rays.Count(HeadingVector(targetDirectionA), 2) == 1) {
            CanMove = true;
            return;
        }
        swept += DeltaUvorot;
        if (swept > 359) return;
        targetDirectionA += static_cast<float>(DeltaUvorot * UvorotSign);
    }
}

// The blockers' own positions, not the points the ray met them at.
Vec3 MovingAvoidObject::GetAllHitsV3(const std::vector<engine::RaycastHit2D>& _hits) const {
    Vec3 sum;
    int count = 0;
    for (const auto& hit : _hits) {
        if (hit.collider == nullptr) continue;
        sum += hit.collider->transform().position();
        ++count;
    }
    return count == 0 ? sum : sum * (1.0f / static_cast<float>(count));
}

void MovingAvoidObject::CheckRaycastAll(std::vector<engine::RaycastHit2D>& _rays) {
    _newrays.clear();
    bool dropped = false;
    for (auto& hit : _rays) {
        if (!dropped && hit.collider != nullptr && &hit.collider->gameObject() == &gameObject()) {
            dropped = true;
            continue;
        }
        _newrays.push_back(hit);
    }
    _rays.swap(_newrays);
}

bool MovingAvoidObject::IsUnpushable() const {
    return _ZombieScr != nullptr && _ZombieScr->TypeZombie == ZombieScr::kUnpushableType;
}

void MovingAvoidObject::OnTriggerStay2D(engine::Collider2D& other) {
    if (Me == nullptr || IsUnpushable()) return;
    Vec3 own = Me->position();
    Point = UnitOrZero(other.transform().position() - own) * -100.0f;
    StepTowards({own.x + Point.x, own.y + Point.y}, kPushSpeed * world().time().deltaTime);
}

void MovingAvoidObject::OnTriggerEnter2D(engine::Collider2D&) {
    if (_ZombieScr == nullptr || IsUnpushable()) return;
    engine::SkeletonAnimation& figure = figure_.Of(gameObject());
    if (UniScrs::GetAnimName(figure) != _ZombieScr->AttackAnim)
        UniScrs::SetAnim(figure, _ZombieScr->AttackAnim, false, 1);
}

// Without the controller there is no field height to keep to.
void MovingAvoidObject::StepTowards(Vec2 goal, float step) {
    Vec2 moved = engine::MoveTowards(Me->position().xy(), goal, step);
    moved.x = engine::Clamp(moved.x, kMinX, kMaxX);
    if (GeneralScr != nullptr) moved.y = engine::Clamp(moved.y, GeneralScr->MapYMin, GeneralScr->MapYMax);
    Me->SetPosition({moved.x, moved.y, 0});
}

} // namespace holdout

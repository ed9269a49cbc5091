#pragma once

#include "engine/anim/SkeletonData.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/shell/HeroReplicaBase.h"

#include <cstdint>
#include <vector>

namespace holdout {

class GeneralScr;

// The figure a two-device client shows for a hero of the other device. It follows `target`: a
// short move (under 50 units) glides there, a longer one jumps. It walks while it moves, stands
// when an animation ends and falls when told it is dead. MaxHp, Hp and isDie live in
// HeroReplicaBase.
class HeroBScr : public HeroReplicaBase {
public:
    static constexpr int kSpellCount = 20;
    // Closer than this (squared) the replica glides to its target; farther it jumps.
    static constexpr float kGlideSqrDistance = 2500;
    // The share of the way covered per second of a glide.
    static constexpr float kGlideRate = 15;
    // Nearer than this a glide has arrived: a hundredth of a unit, well above the rounding of
    // positions across the field.
    static constexpr float kArrived = 0.01f;

    engine::Vec3 target;
    engine::Asset<engine::SkeletonData> newScin;
    bool IsRight = true;
    bool isShooting = false;
    // The owner's spells; entry 0 leaves DopObjects[0] where the replica falls.
    std::vector<bool> Spells;
    std::vector<engine::Ref<engine::GameObject>> DopObjects;
    std::vector<uint8_t> GetWeaponsLevelsArray = std::vector<uint8_t>(20);
    engine::Ref<GeneralScr> _GeneralScr;

    void Start() override;
    void Update() override;

    // One frame of following `target` from `at`: the shared rule of hero and zombie replicas.
    static engine::Vec3 Follow(engine::Vec3 at, engine::Vec3 target, float deltaTime, bool mayGlide);
};

} // namespace holdout

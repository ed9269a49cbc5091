#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/RayFan.h"
#include "engine/physics/RaycastHit2D.h"
#include "game/presentation/OverridableBehaviour.h"
#include "game/toolkit/CachedFigure.h"

#include <cstdint>
#include <string>
#include <vector>

namespace holdout {

class GeneralScr;
class ZombieScr;

// The walking part of a zombie: heads straight for `target` and, when a short ray that way meets
// blockers, swings its heading sideways step by step until a free way turns up. The heading is
// kept for fifteen frames between re-plans. Anything it overlaps pushes it away, and a contact
// beginning starts the zombie's attack. The zombie on the same object tunes `target`,
// `moveSpeed`, `MinDistance`, `ToggleOn` and `DeltaXYCenter`.
class MovingAvoidObject : public ScheduledBehaviour<MovingAvoidObject> {
public:
    // The field zombies walk in, along X; along Y the controller's MapYMin and MapYMax hold.
    static constexpr float kMinX = -1140;
    static constexpr float kMaxX = 3100;
    static constexpr float kRayLength = 100;
    static constexpr int kReplanFrames = 15;
    // Units per second of the slide away from an overlapped object.
    static constexpr float kPushSpeed = 300;

    engine::Ref<engine::Transform> target;
    float moveSpeed = 4000;
    std::vector<std::string> Colliders;
    int32_t DeltaUvorot = 30;
    float MinDistance = 2000;
    bool ToggleOn = true;
    engine::Vec3 DeltaXYCenter;
    int32_t layer_mask = 0;
    engine::Vec3 targetDirectionV;
    engine::Vec3 blockDirectionV;
    float blockDirectionA = 0;
    float targetDirectionA = 0;
    int32_t UvorotSign = 1;
    std::vector<engine::RaycastHit2D> hits;
    bool CanMove = false;
    engine::Ref<ZombieScr> _ZombieScr;
    engine::Ref<engine::Transform> Me;
    engine::Ref<holdout::GeneralScr> GeneralScr;
    std::vector<engine::RaycastHit2D> _newrays;
    int32_t Timer = 0;
    engine::Vec3 Point;

    void Start() override;
    void UpdateMe() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Vec3 GetAllHitsV3(const std::vector<engine::RaycastHit2D>& _hits) const;
    void CheckRaycastAll(std::vector<engine::RaycastHit2D>& _rays);
    bool IsUnpushable() const;
    void Replan();
    // Standing inside two of the colliders on its layers, after the ray towards the target.
    bool StandsInsideTwo(engine::Vec2 own) const;
    void SwingRoundBlockers(const engine::RayFan& rays, bool everyWayBlocked);
    // Moves the own (x, y) towards `goal` by at most `step`, then keeps it in the field with z 0.
    void StepTowards(engine::Vec2 goal, float step);

    // The zombie's skeleton, whose attack a contact starts.
    CachedFigure figure_;
};

} // namespace holdout

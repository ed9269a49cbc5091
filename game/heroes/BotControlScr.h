#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/heroes/BotStep.h"

#include <vector>

namespace holdout {

class DropBoxScr;
class GeneralScr;
class HeroScr;

// The computer-controlled partner: decides where its hero goes and walks it there in place of a
// joystick. Every few seconds it picks a drop box it can use or a spot among the placed items;
// every frame it walks there, backs away from a zombie that comes too close and lines up with the
// nearest zombie in sight so that its straight shots hit. It buys better weapons from the purse
// all partners share.
class BotControlScr : public engine::Behaviour {
public:
    engine::Ref<GeneralScr> _GeneralScr;
    // Squared sight distance (680 units), also the hero's own sight test for a partner.
    float DistanceToSeeZombie = 462400;
    // The nearest zombie in sight this frame and its squared distance (1e8 when none).
    engine::Ref<engine::Transform> NearestZombie;
    float Distance = 1e8f;
    engine::Vec3 TargetPoint;
    // The point it backs away towards.
    engine::Vec3 MyVector3;
    // Its own offset from a zombie's line, so that partners do not stack on one row.
    float DeltaY = 0;
    float Speed = 125;
    // "Main Camera": its CameraMove gives the visible strip.
    engine::Ref<engine::GameObject> _Camera;
    // The drop boxes or placed items found by the last decision.
    std::vector<engine::Ref<engine::GameObject>> items;
    float MinX = 0;
    float MaxX = 0;
    int RandomBoxIdx = 0;
    // Heading for a box: zombies in sight do not stop it.
    bool NoSeeZombies = false;
    engine::Ref<DropBoxScr> _Box;
    engine::Ref<HeroScr> _HeroScr;

    void Start() override;
    void Update() override;

    // One decision of where to go next (a delayed call that schedules the next one).
    void Timer();
    // One purchase check against the shared purse (a delayed call repeating every 3 s).
    void CheckMoney();
    // One frame of movement: Decide, then walk the partner's own hero by it.
    void Moving();

    // This frame's choice of how to step, from the zombies in sight and the target point. It
    // refreshes NearestZombie and Distance (and MyVector3 when backing away) but moves nothing.
    BotStep Decide();
    // Whether the partner would walk to `box` now, by its content and the partner's own state.
    bool IsWanted(const DropBoxScr& box) const;

private:
    void FindNearestZombie();
    void Apply(const BotStep& step);
    void GoForBox();
    void Wander();
    void Retry();
    void Buy(int weapon);
};

} // namespace holdout

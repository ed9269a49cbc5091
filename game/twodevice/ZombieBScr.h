#pragma once

#include "engine/anim/EventData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/heroes/BleedingZombie.h"
#include "game/toolkit/CachedFigure.h"

#include <cstdint>
#include <string>
#include <vector>

namespace holdout {

class GeneralScr;

// The figure a two-device client shows for a zombie of the other device. It follows `target`
// (gliding under 50 units once it has stood a second, jumping otherwise), faces by isFlipX, walks
// while it moves, cries now and then, flashes red while hit, and its attack animation's blows
// land on the heroes and items here. _Destroy leaves the remains of its kind, a coin and the
// money. Its blood fields come from BleedingZombie.
class ZombieBScr : public ScheduledBehaviour<ZombieBScr, BleedingZombie> {
public:
    uint8_t TypeZombie = 1;
    int32_t ScinIndex = 0;
    std::string IdleAnim;
    std::string WalkAnim;
    std::string AttackAnim;
    std::string ShootAnim;
    std::string SpellAnim;
    float AttackDistance = 50;
    float Dmg = 1;
    float DmgPower = 200;
    int32_t Cost = 1;
    engine::Vec3 target{-50000, -50000, 0};
    bool isFlipX = false;
    bool Mig = false;
    bool isStartPos = false;
    std::vector<std::string> RandomScins;
    engine::Ref<engine::GameObject> MoneyObj;
    std::vector<engine::Ref<engine::GameObject>> DopObjs;
    engine::Ref<engine::GameObject> Trup;
    engine::Asset<engine::SoundClip> CryClip;
    std::vector<engine::Ref<engine::GameObject>> Heroes;
    engine::Ref<engine::Transform> Me;
    const engine::EventData* eventData = nullptr;
    float MinDistance = 0;
    engine::Ref<engine::GameObject> ObjFinded;
    engine::Ref<GeneralScr> _GeneralScr;

    void Start() override;
    void UpdateMe() override;
    void OnDestroy() override;

    void SetMig(bool isMig);
    void _Destroy();
    void StartPos();
    void ZombieCry();
    void HandleAnimationStateEvent(engine::TrackEntry& entry, const engine::Event& e);

    // The entry of the controller's ZombiesB that a replica of kind `type` leaves as remains.
    static int RemainsIndex(int type);
    // Whether the remains of kind `type` wear the replica's skin.
    static bool RemainsWearSkin(int type);

private:
    engine::Ref<engine::GameObject> Self() { return &gameObject(); }
    engine::SkeletonAnimation& Figure() { return figure_.Of(gameObject()); }
    void SubscribeToSkeletonEvents();
    void Attack();
    void Cast();
    void LeaveRemains(engine::Vec3 at);

    int eventHandler_ = 0;
    CachedFigure figure_;
};

} // namespace holdout

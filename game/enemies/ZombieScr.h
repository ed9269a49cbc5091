#pragma once

#include "engine/anim/EventData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "game/heroes/BleedingZombie.h"
#include "game/toolkit/CachedFigure.h"

#include <cstdint>
#include <string>
#include <vector>

namespace holdout {

class GameManagerScr;
class GeneralScr;
class HeroScr;
class ItemScr;
class MovingAvoidObject;

// The brain of one zombie: picks the nearest living hero, walks there through its mover while
// keeping apart from other zombies, attacks in range (the blow lands on the animation's "Attack"
// event), reacts to hits, and at zero health leaves its remains and pays both purses. Its
// destruction counts the kill in the wave manager. Its blood fields come from BleedingZombie.
class ZombieScr : public ScheduledBehaviour<ZombieScr, BleedingZombie> {
public:
    // The kind that stands its ground: contacts neither push it nor make it attack.
    static constexpr uint8_t kUnpushableType = 17;
    // Two kinds die by their own blow and leave DopObjs[0] where they stood.
    static constexpr uint8_t kBurstType = 8;
    static constexpr uint8_t kBurstType2 = 18;
    // The caster: its spell animation's "Attack" event creates DopObjs[0] in front of it.
    static constexpr uint8_t kCasterType = 14;
    // Leaves DopObjs[0] a little above where it died.
    static constexpr uint8_t kDropsAboveType = 15;
    // Wrecks items: three times its damage to them.
    static constexpr uint8_t kWreckerType = 24;

    uint8_t TypeZombie = 1;
    std::string IdleAnim;
    std::string WalkAnim;
    std::string AttackAnim;
    std::string ShootAnim;
    std::string SpellAnim;
    float WalkSpeed = 2;
    float AttackDistance = 50;
    float ZombiesDistance = 10;
    float MaxHp = 6;
    float Hp = 0;
    float Dmg = 1;
    float DmgPower = 200;
    bool isBig = false;
    bool isHaveScines = false;
    std::vector<std::string> RandomScins;
    int32_t ScinIndex = 0;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::GameObject> ZombieDie;
    bool CanMove = true;
    engine::Vec3 Point;
    int32_t Timer = 0;
    engine::Ref<holdout::GeneralScr> GeneralScr;
    std::vector<engine::Ref<engine::GameObject>> Heroes;
    bool isMig = false;
    int32_t MaxStopTime = 15;
    int32_t StopTime = 0;
    float DeltaYCenter = 0;
    engine::Vec3 DeltaXYCenter;
    engine::Vec3 PrevPos;
    engine::Ref<MovingAvoidObject> _MovingAvoidObject;
    engine::Ref<engine::Transform> Me;
    const engine::EventData* eventData = nullptr;
    float SqrZombiesDistance = 0;
    float SqrAttackDistance = 0;
    int32_t Cost = 1;
    engine::Ref<GameManagerScr> GmManagerScr;
    std::vector<engine::Ref<engine::GameObject>> DopObjs;
    int32_t MaxSpellCount = 3;
    int32_t SpellCount = 0;
    engine::Asset<engine::SoundClip> CryClip;
    // The kind's own voice: its cries and death sounds; empty, it uses the common ones of the
    // controller's sound list.
    std::vector<engine::Asset<engine::SoundClip>> CrySounds;
    std::vector<engine::Asset<engine::SoundClip>> DeathSounds;
    float MinDistance = 0;
    engine::Ref<engine::GameObject> ObjFinded;

    void Start() override;
    void UpdateMe() override;
    void OnDestroy() override;

    engine::Ref<engine::Transform> GetTarget();
    // Every event the skeleton fires: the "Attack" event lands the blow, and during the casting
    // animation it also casts.
    void HandleAnimationStateEvent(engine::TrackEntry& entry, const engine::Event& e);
    void BulletHit();
    void ReturnColor();
    void CheckPos();
    void SpellDo();
    void ZombieCry();

private:
    engine::Ref<engine::GameObject> Self() { return &gameObject(); }
    engine::SkeletonAnimation& Figure() { return figure_.Of(gameObject()); }
    bool IsTargetableHero(size_t index);
    void SubscribeToSkeletonEvents();
    void Walk();
    void CheckCrowd();
    void Die();
    void Attack();
    void HitHero(HeroScr& hero);
    void HitItem(ItemScr& item);
    void Cast();
    // Puts on the skin RandomScins[ScinIndex].
    void Dress(const engine::Ref<engine::GameObject>& figure);
    // The death extras and the type-14 cast; a type that needs one and has none only warns.
    const engine::GameObject* DopObject();
    void PlaySound(int index);
    // One of `own` when the kind has a voice of its own, else one of the `count` common sounds
    // from `common` on; nothing when a cry of it is already sounding and `once` is set.
    void PlayVoice(const std::vector<engine::Asset<engine::SoundClip>>& own, int common, int count,
                   bool once);

    // The skeleton's event subscription, to drop when the zombie goes before its skeleton.
    int eventHandler_ = 0;
    // Its skeleton, animated every frame.
    CachedFigure figure_;
    // The hero behaviours of Heroes, entry by entry, asked about every frame.
    std::vector<CachedComponent<HeroScr>> heroBehaviours_;
};

} // namespace holdout

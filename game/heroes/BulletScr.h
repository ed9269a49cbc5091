#pragma once

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "game/heroes/BleedingZombie.h"

#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace holdout {

class GeneralScr;
class ZombieScr;

// Every projectile: heroes' bullets and grenades and the turrets' bullets. It flies straight
// along its rotation and hurts the first zombie it touches; a grenade also splashes the zombies
// round it and explodes. Healing Revolver bullets mend a wounded partner instead of passing it.
class BulletScr : public ScheduledBehaviour<BulletScr> {
public:
    // Seconds a bullet flies before it is gone.
    static constexpr float kLifeTime = 3;
    // Length of MoveVector: also the farthest a bullet gets in one frame.
    static constexpr float kStepLength = 100;
    // Squared reach of a grenade's splash (about 141.4 units).
    static constexpr float kSplashSqrDistance = 20000;

    float Dmg = 1;
    float Speed = 10;
    float VisibleOnTime = 0;
    // One image per weapon: element 0 the Revolver's, element 5 the grenade's.
    std::vector<engine::Asset<engine::Sprite>> BulletsSprites;
    engine::Ref<engine::GameObject> BoomObj;
    engine::Vec3 MoveVector;
    int CountDmg = 5;
    bool IsHeal = false;
    bool IsOwn = false;
    // The hero that fired it, or none (turrets): a healing bullet never mends its own shooter.
    engine::Ref<engine::GameObject> Shooter;
    std::vector<engine::Ref<engine::Transform>> Zombies;
    engine::Ref<engine::GameObject> generalobj;
    // Element 0 is the heal effect.
    std::vector<engine::Ref<engine::GameObject>> DopObjs;
    float ZombDist = 0;
    engine::Ref<engine::GameObject> BloodObj;
    bool hitEnemy = false;
    engine::Ref<ZombieScr> Zombie;
    // On a two-device client: the replica hit.
    engine::Ref<BleedingZombie> ZombieB;

    void Start() override;
    void UpdateMe() override;
    void OnTriggerEnter2D(engine::Collider2D& c) override;

    void _Destroy();
    void EnableVisible();
    void CalculateMoveVector();

private:
    engine::SpriteRenderer* Image() const;
    // True when the bullet shows image `index` of BulletsSprites.
    bool Shows(size_t index) const;
    GeneralScr* Controller() const;
    bool IsClient() const;

    void HeroContact(engine::GameObject& hero);
    void ZombieContact(engine::GameObject& zombie);
    // Shows the mending and ends the bullet; `mends` adds the point to the local hero.
    void Heal(engine::GameObject& hero, bool mends);
    void ThrowBlood(const BleedingZombie& z);
    void Splash(const ZombieScr& hit);
    void Explode();
};

} // namespace holdout

#include "game/heroes/BulletScr.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/ZombieScr.h"
#include "game/heroes/HeroScr.h"
#include "game/heroes/MainCameraShake.h"
#include "game/heroes/PoletScr.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/HeroReplicaBase.h"
#include "game/toolkit/UniScrs.h"

#include <algorithm>

namespace holdout {

namespace {

constexpr size_t kRevolverImage = 0;
constexpr size_t kGrenadeImage = 5;
constexpr float kGrenadeShake = 10;
constexpr int kGrenadeSound = 9;

// A zombie's drawing order: its skeleton's, or its picture's for a zombie drawn without one.
int SortingOrderOf(const engine::GameObject& zombie) {
    if (const auto* figure = zombie.GetComponent<engine::SkeletonAnimation>()) return figure->sortingOrder;
    if (const auto* image = zombie.GetComponent<engine::Renderer>()) return image->sortingOrder;
    return 0;
}

bool IsWounded(const engine::GameObject& hero) {
    const auto* self = hero.GetComponent<HeroScr>();
    return self && self->Hp < self->MaxHp && self->Hp > 0;
}

// A replica mends on its own device; here a wound of at least one point left is enough.
bool IsWoundedReplica(const engine::GameObject& hero) {
    const auto* replica = hero.GetComponent<HeroReplicaBase>();
    return replica && replica->Hp < replica->MaxHp && replica->Hp >= 1;
}

bool NameHas(const engine::GameObject& hero, const char* part) {
    return hero.name().find(part) != std::string::npos;
}

} // namespace

void BulletScr::Start() {
    generalobj = GlobalControllerObject(world());
    Invoke("_Destroy", kLifeTime);
    if (VisibleOnTime > 0) {
        if (auto* image = Image()) image->SetEnabled(false);
        Invoke("EnableVisible", VisibleOnTime);
    }
    CalculateMoveVector();
}

// Per frame and not per physics step, so a fast bullet can cross a thin zombie between two
// contact checks; at most 100 units a frame keeps that rare.
void BulletScr::UpdateMe() {
    engine::Transform& node = transform();
    const engine::Vec3 position = node.position();
    node.SetPosition(
        engine::MoveTowards(position, position + MoveVector, Speed * world().time().deltaTime * 30));
}

void BulletScr::OnTriggerEnter2D(engine::Collider2D& c) {
    engine::GameObject& other = c.gameObject();
    // After the first zombie every further contact is treated as a hero's, so a bullet never
    // hurts two zombies directly.
    if (other.CompareTag("Heroes") || hitEnemy) {
        HeroContact(other);
        return;
    }
    // Zombies are hit on a box of a child object; the zombie itself is its parent.
    if (engine::Transform* parent = c.transform().parent()) ZombieContact(parent->gameObject());
}

void BulletScr::HeroContact(engine::GameObject& hero) {
    if (!IsHeal || !Shows(kRevolverImage)) return;
    const GeneralScr* general = Controller();
    if (!general || !general->isMultiplayer) {
        // On one device every local Revolver bullet is an own one, so the shooter is what is
        // left out: any other wounded hero is mended.
        if (&hero != Shooter.get() && IsWounded(hero)) Heal(hero, true);
        return;
    }
    // In two-device play an own bullet shows the mending of the other device's hero replicas
    // ("Hero1BObj"), which their own device does; a bullet from the other device heals the local
    // hero.
    if (IsOwn) {
        if (NameHas(hero, "Hero1BObj") && IsWoundedReplica(hero)) Heal(hero, false);
    } else if (NameHas(hero, "Hero1Obj") && IsWounded(hero)) {
        Heal(hero, true);
    }
}

void BulletScr::Heal(engine::GameObject& hero, bool mends) {
    if (!DopObjs.empty() && DopObjs[0]) world().Instantiate(*DopObjs[0], transform().position(), 0);
    if (mends) {
        auto& self = *hero.GetComponent<HeroScr>();
        self.Hp = std::min(self.Hp + 1, self.MaxHp);
    }
    world().Destroy(&gameObject());
}

void BulletScr::ZombieContact(engine::GameObject& zombie) {
    const bool grenade = Shows(kGrenadeImage);
    if (IsClient()) {
        // A client only shows the zombies: blood, and the server deals the damage.
        ZombieB = zombie.GetComponent<BleedingZombie>();
        if (!ZombieB) return;
        ThrowBlood(*ZombieB);
    } else {
        Zombie = zombie.GetComponent<ZombieScr>();
        if (!Zombie) return;
        Zombie->Invoke("BulletHit", 0);
        Zombie->Hp -= Dmg;
        ThrowBlood(*Zombie);
        if (grenade) Splash(*Zombie);
    }
    if (grenade) Explode();
    hitEnemy = true;
    world().Destroy(&gameObject());
}

// The blood is thrown at the bullet's height: a splash in front of the zombie and a drop that
// falls to the zombie's feet and stains the floor there.
void BulletScr::ThrowBlood(const BleedingZombie& z) {
    const engine::Vec3 zombie = z.transform().position();
    const engine::Vec3 bullet = transform().position();
    const engine::Vec3 at{zombie.x, bullet.y, 0};
    const int order = SortingOrderOf(z.gameObject()) + 1;
    if (z.Blood) {
        engine::GameObject* splash = world().Instantiate(*z.Blood, at, 0);
        if (auto* image = splash->GetComponent<engine::Renderer>()) image->sortingOrder = order;
    }
    if (!z.BloodObj) return;
    BloodObj = world().Instantiate(*z.BloodObj, at, 0);
    if (auto* drop = BloodObj->GetComponent<PoletScr>()) {
        if (!z.BloodOnFloor.empty()) drop->_sprite = UniScrs::RandomAudioClip(z.BloodOnFloor);
        drop->FloorY = zombie.y;
        drop->Side = zombie.x > bullet.x ? 1 : -1;
        drop->BloodFloor = z.BloodFloor;
    }
    if (auto* image = BloodObj->GetComponent<engine::SpriteRenderer>()) {
        image->sortingOrder = order;
        if (!z.BloodSprs.empty()) image->sprite = UniScrs::RandomAudioClip(z.BloodSprs);
    }
}

// Half the grenade's damage to the zombies round the one hit, in list order, until the budget
// is spent.
void BulletScr::Splash(const ZombieScr& hit) {
    const GeneralScr* general = Controller();
    if (!general) return;
    Zombies = general->FindedZombies;
    const engine::Vec3 at = transform().position();
    for (const auto& node : Zombies) {
        if (!node || node.get() == &hit.transform()) continue;
        ZombDist = UniScrs::SqrtDistance2(node->position(), at);
        if (ZombDist >= kSplashSqrDistance) continue;
        auto* zombie = node->gameObject().GetComponent<ZombieScr>();
        if (!zombie) continue;
        if (CountDmg <= 0) break;
        CountDmg -= 1;
        zombie->Hp -= Dmg * 0.5f;
        // One zombie's failing hit reaction must not cut the splash short for the others.
        world().Guarded(*zombie, "BulletHit", [zombie] { zombie->BulletHit(); });
    }
}

void BulletScr::Explode() {
    if (BoomObj) world().Instantiate(*BoomObj, transform().position(), 0);
    ShakeMainCamera(world(), kGrenadeShake);
    if (GeneralScr* general = Controller()) general->PlaySound(kGrenadeSound);
}

void BulletScr::_Destroy() {
    world().Destroy(&gameObject());
}

void BulletScr::EnableVisible() {
    if (auto* image = Image()) image->SetEnabled(true);
}

void BulletScr::CalculateMoveVector() {
    MoveVector = UniScrs::QuaternToVector3(Quaternion::AboutZ(transform().rotation())) * kStepLength;
}

engine::SpriteRenderer* BulletScr::Image() const {
    return gameObject().GetComponent<engine::SpriteRenderer>();
}

bool BulletScr::Shows(size_t index) const {
    const auto* image = Image();
    return image && index < BulletsSprites.size() && BulletsSprites[index] &&
           image->sprite == BulletsSprites[index];
}

GeneralScr* BulletScr::Controller() const {
    return GlobalController(generalobj.get());
}

bool BulletScr::IsClient() const {
    const GeneralScr* general = Controller();
    return general && general->IsTwoDeviceClient();
}

HOLDOUT_REFLECT(BulletScr) {
    type.Field("Dmg", &BulletScr::Dmg)
        .Field("Speed", &BulletScr::Speed)
        .Field("VisibleOnTime", &BulletScr::VisibleOnTime)
        .Field("BulletsSprites", &BulletScr::BulletsSprites)
        .Field("BoomObj", &BulletScr::BoomObj)
        .Field("MoveVector", &BulletScr::MoveVector)
        .Field("CountDmg", &BulletScr::CountDmg)
        .Field("IsHeal", &BulletScr::IsHeal)
        .Field("IsOwn", &BulletScr::IsOwn)
        .Field("Shooter", &BulletScr::Shooter)
        .Field("Zombies", &BulletScr::Zombies)
        .Field("generalobj", &BulletScr::generalobj)
        .Field("DopObjs", &BulletScr::DopObjs)
        .Field("ZombDist", &BulletScr::ZombDist)
        .Field("BloodObj", &BulletScr::BloodObj)
        .Field("hitEnemy", &BulletScr::hitEnemy)
        .Field("Zombie", &BulletScr::Zombie)
        .Field("ZombieB", &BulletScr::ZombieB)
        .Op("_Destroy", &BulletScr::_Destroy)
        .Op("EnableVisible", &BulletScr::EnableVisible)
        .Op("CalculateMoveVector", &BulletScr::CalculateMoveVector);
}

} // namespace holdout

/*
 * Runs one zombie from set-up to death. UpdateMe picks the nearest living hero and either walks or
 * starts the attack animation, handing the target and an on/off switch to the MovingAvoidObject on
 * the same object. Damage and spells wait for the skeleton's event, which
 * HandleAnimationStateEvent turns into Attack and Cast. Once Hp is zero or below, UpdateMe calls
 * Die for the remains and the pay, while OnDestroy handles the kill count, the drops and the death
 * sound. Start has to run first: it fills Me, Heroes and the squared distances the rest relies on.
 */
#include "game/enemies/ZombieScr.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/enemies/MovingAvoidObject.h"
#include "game/enemies/Steering.h"
#include "game/enemies/ZombieActs.h"
#include "game/heroes/HeroScr.h"
#include "game/heroes/ItemScr.h"
#include "game/presentation/SkeletonOptimize.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/HeroReplicaBase.h"
#include "game/shell/SoundList.h"
#include "game/shell/Spells.h"
#include "game/toolkit/UniScrs.h"
#include "game/waves/GameManagerScr.h"

#include <cmath>

namespace holdout {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vec3;

HOLDOUT_REFLECT(ZombieScr) {
    type.Field("TypeZombie", &ZombieScr::TypeZombie)
        .Field("IdleAnim", &ZombieScr::IdleAnim)
        .Field("WalkAnim", &ZombieScr::WalkAnim)
        .Field("AttackAnim", &ZombieScr::AttackAnim)
        .Field("ShootAnim", &ZombieScr::ShootAnim)
        .Field("SpellAnim", &ZombieScr::SpellAnim)
        .Field("WalkSpeed", &ZombieScr::WalkSpeed)
        .Field("AttackDistance", &ZombieScr::AttackDistance)
        .Field("ZombiesDistance", &ZombieScr::ZombiesDistance)
        .Field("MaxHp", &ZombieScr::MaxHp)
        .Field("Hp", &ZombieScr::Hp)
        .Field("Dmg", &ZombieScr::Dmg)
        .Field("DmgPower", &ZombieScr::DmgPower)
        .Field("isBig", &ZombieScr::isBig)
        .Field("isHaveScines", &ZombieScr::isHaveScines)
        .Field("RandomScins", &ZombieScr::RandomScins)
        .Field("ScinIndex", &ZombieScr::ScinIndex)
        .Field("target", &ZombieScr::target)
        .Field("ZombieDie", &ZombieScr::ZombieDie)
        .Field("Blood", &ZombieScr::Blood)
        .Field("CanMove", &ZombieScr::CanMove)
        .Field("Point", &ZombieScr::Point)
        .Field("Timer", &ZombieScr::Timer)
        .Field("GeneralScr", &ZombieScr::GeneralScr)
        .Field("Heroes", &ZombieScr::Heroes)
        .Field("isMig", &ZombieScr::isMig)
        .Field("MaxStopTime", &ZombieScr::MaxStopTime)
        .Field("StopTime", &ZombieScr::StopTime)
        .Field("DeltaYCenter", &ZombieScr::DeltaYCenter)
        .Field("DeltaXYCenter", &ZombieScr::DeltaXYCenter)
        .Field("PrevPos", &ZombieScr::PrevPos)
        .Field("_MovingAvoidObject", &ZombieScr::_MovingAvoidObject)
        .Field("Me", &ZombieScr::Me)
        .Field("SqrZombiesDistance", &ZombieScr::SqrZombiesDistance)
        .Field("SqrAttackDistance", &ZombieScr::SqrAttackDistance)
        .Field("BloodObj", &ZombieScr::BloodObj)
        .Field("BloodSprs", &ZombieScr::BloodSprs)
        .Field("BloodFloor", &ZombieScr::BloodFloor)
        .Field("BloodOnFloor", &ZombieScr::BloodOnFloor)
        .Field("Cost", &ZombieScr::Cost)
        .Field("GmManagerScr", &ZombieScr::GmManagerScr)
        .Field("DopObjs", &ZombieScr::DopObjs)
        .Field("MaxSpellCount", &ZombieScr::MaxSpellCount)
        .Field("SpellCount", &ZombieScr::SpellCount)
        .Field("CryClip", &ZombieScr::CryClip)
        .Field("CrySounds", &ZombieScr::CrySounds)
        .Field("DeathSounds", &ZombieScr::DeathSounds)
        .Field("MinDistance", &ZombieScr::MinDistance)
        .Field("ObjFinded", &ZombieScr::ObjFinded);
    // CheckPos, SpellDo, ZombieCry and ReturnColor are also the names passed to Invoke and
    // InvokeRepeating below, so a renamed entry has to be renamed there too.
    type.Op("GetTarget", &ZombieScr::GetTarget)
        .Op("BulletHit", &ZombieScr::BulletHit)
        .Op("ReturnColor", &ZombieScr::ReturnColor)
        .Op("CheckPos", &ZombieScr::CheckPos)
        .Op("SpellDo", &ZombieScr::SpellDo)
        .Op("ZombieCry", &ZombieScr::ZombieCry);
}

namespace {

constexpr const char* kAttackEvent = "Attack";
// Two positions closer than this (squared, in 3D) are the same place: the zombie itself.
constexpr float kSamePlace = 9.99999944e-11f;
// How far the crowd pushes a zombie away from the neighbour it stands on.
constexpr float kCrowdPush = 50;
// The blow reaches heroes within the attack distance squared times this.
constexpr float kBlowReach = 2.5f;
// Only what lies within this squared distance can be struck at all.
constexpr float kFarthestStrike = 100000;
// A zombie that moved less than this (squared) in a stuck check gets a nudge of up to kNudge.
constexpr float kStuckDistance = 10;
constexpr float kNudge = 10;

} // namespace

// A hero standing, or the replica of one in two-device play.
bool ZombieScr::IsTargetableHero(size_t index) {
    // The slot is dereferenced unchecked: GetTarget and Attack both skip empty slots before they
    // ask.
    const GameObject& object = *Heroes[index];
    // The cache runs parallel to Heroes, slot for slot, and is sized on first use; without this
    // the index below would run past its end.
    if (heroBehaviours_.size() < Heroes.size()) heroBehaviours_.resize(Heroes.size());
    if (const HeroScr* hero = heroBehaviours_[index].Of(object); hero && !hero->isDie) return true;
    const auto* replica = object.GetComponent<HeroReplicaBase>();
    return replica && !replica->isDie;
}

void ZombieScr::PlaySound(int index) {
    if (GeneralScr != nullptr) GeneralScr->PlaySound(index);
}

// --- set-up

void ZombieScr::Start() {
    engine::World& w = world();
    if (GameObject* manager = w.Find("GameManager")) GmManagerScr = manager->GetComponent<GameManagerScr>();
    // Walk checks the crowd once Timer reaches 10, so a random start spreads the checks of zombies
    // that appear together over different frames.
    Timer += w.random().Range(0, 10);
    if (GameObject* floor = w.Find("BloodFloor")) BloodFloor = &floor->transform();
    Me = &transform();
    // GetTarget and Attack look for heroes in this list alone, and it is gathered once, here.
    Heroes.clear();
    for (GameObject* hero : w.FindGameObjectsWithTag("Heroes")) Heroes.emplace_back(hero);
    _MovingAvoidObject = gameObject().GetComponent<MovingAvoidObject>();
    if (GameObject* optimiser = w.Find("SkeletonOptimizerObj"))
        if (auto* optimize = optimiser->GetComponent<SkeletonOptimize>())
            optimize->AddSkeletonObject(&gameObject());

    // The random extras make zombies of one kind differ a little in speed and reach. They have to
    // be added before the values are copied to the mover and squared below.
    WalkSpeed += w.random().Range(0.0f, 1.0f);
    AttackDistance += w.random().Range(0.0f, 10.0f);
    // Only a starting value: UpdateMe replaces it with GetTarget's choice.
    if (GameObject* hero = w.Find("Hero1Obj")) target = &hero->transform();
    GeneralScr = GlobalController(w);
    Hp = MaxHp;
    DeltaXYCenter = {0, DeltaYCenter, 0};
    if (MovingAvoidObject* mover = _MovingAvoidObject.get()) {
        mover->moveSpeed = WalkSpeed;
        // The mover compares squared distances, so an AttackDistance of 80 is handed over as 6400.
        mover->MinDistance = AttackDistance * AttackDistance;
        mover->DeltaXYCenter = DeltaXYCenter;
    }
    if (isHaveScines) {
        ScinIndex = UniScrs::RandomStringIndex(RandomScins);
        if (RandomScins.empty())
            engine::Log::WarningOnce(
                "ZombieScr.RandomScins." + gameObject().name(),
                "ZombieScr on '" + gameObject().name() +
                    "': isHaveScines is set but RandomScins is empty; it keeps its skin");
        else
            Dress(Self());
    }

    // The first CheckPos measures from here; it has to be set before that check, or the distance
    // moved would mean nothing.
    PrevPos = transform().position();
    InvokeRepeating("CheckPos", 5, 5);
    SubscribeToSkeletonEvents();
    // CheckCrowd and UpdateMe compare with these squares, not with the plain distances. Whoever
    // changes ZombiesDistance or AttackDistance after Start has to renew them, and the mover's
    // MinDistance as well.
    SqrZombiesDistance = ZombiesDistance * ZombiesDistance;
    SqrAttackDistance = AttackDistance * AttackDistance;
    // Both calls set their own next delay each time they run, so starting them once is enough.
    Invoke("ZombieCry", w.random().Range(5.0f, 30.0f));
    Invoke("SpellDo", w.random().Range(5.0f, 10.0f));
}

// The subscription holds the zombie by reference: a zombie removed before its skeleton is not
// called any more.
void ZombieScr::SubscribeToSkeletonEvents() {
    auto* animation = gameObject().GetComponent<engine::SkeletonAnimation>();
    if (!animation || !animation->skeletonData) {
        engine::Log::WarningOnce("ZombieScr.skeleton." + gameObject().name(),
                                 "ZombieScr on '" + gameObject().name() +
                                     "' has no skeleton animation with skeleton data: it never lands a blow");
        return;
    }
    eventData = animation->skeletonData->FindEvent(kAttackEvent);
    if (!eventData)
        engine::Log::WarningOnce("ZombieScr.event." + gameObject().name(),
                                 "ZombieScr on '" + gameObject().name() + "': its skeleton '" +
                                     animation->skeletonData.name +
                                     "' declares no event \"Attack\": it never lands a blow");
    Ref<ZombieScr> self(this);
    // The returned id is what OnDestroy unsubscribes with; it takes zero to mean that there is no
    // subscription.
    eventHandler_ =
        animation->state().AddEventHandler([self](engine::TrackEntry& entry, const engine::Event& e) {
            if (ZombieScr* zombie = self.get())
                zombie->world().Guarded(*zombie, "HandleAnimationStateEvent",
                                        [&] { zombie->HandleAnimationStateEvent(entry, e); });
        });
}

// --- every frame

Ref<Transform> ZombieScr::GetTarget() {
    // A squared distance, so heroes farther than about 316,000 units are not seen.
    float best = 1e11f;
    Ref<Transform> found;
    Vec3 own = transform().position();
    for (size_t i = 0; i < Heroes.size(); ++i) {
        const GameObject* hero = Heroes[i].get();
        if (!hero) continue;
        float d = UniScrs::SqrtDistance2(own, hero->transform().position());
        // The distance is tested first, so the component lookups run only for a hero who would
        // become the nearest. Of two heroes equally far away the earlier in Heroes stays chosen.
        if (d < best && IsTargetableHero(i)) {
            best = d;
            found = &hero->transform();
        }
    }
    return found;
}

void ZombieScr::UpdateMe() {
    if (Me == nullptr) return;
    Timer += 1;
    // Chosen anew on each update, so a hero who dies is dropped at once. A null choice is passed
    // on as well: the mover does nothing without a target, and the zombie stands idle.
    target = GetTarget();
    if (_MovingAvoidObject) _MovingAvoidObject->target = target;
    if (target == nullptr) {
        if (UniScrs::GetAnimName(Figure()) != IdleAnim) UniScrs::SetAnim(Figure(), IdleAnim, true, 1);
    } else {
        Vec3 own = Me->position();
        // The attack range is measured to a point shifted by DeltaYCenter along y; the facing
        // below uses the hero's plain position.
        Vec3 aim = target->position() + DeltaXYCenter;
        if (UniScrs::SqrtDistance2(own, aim) > SqrAttackDistance) {
            Walk();
        } else if (UniScrs::GetAnimName(Figure()) != AttackAnim) {
            // Within range this cuts short whatever else is playing, ShootAnim and SpellAnim
            // included, but lets a running attack finish. The finished attack falls back to idle
            // below, and the next update starts another one with its sound.
            UniScrs::SetAnim(Figure(), AttackAnim, false, 1);
            PlaySound(SoundList::ZombieAttack);
        }
        // The artwork faces left unflipped.
        UniScrs::SetAnimFlipX(Figure(), target->position().x >= Me->position().x);
    }
    // A finished cycle or attack passes through idle, which the walk picks up again.
    if (UniScrs::isAnimComplete(Figure())) UniScrs::SetAnim(Figure(), IdleAnim, true, 1);
    // Hits and the burst types only lower Hp; death itself is decided here, and an Hp of exactly 0
    // counts as dead.
    if (Hp <= 0) Die();
}

// Called only while the target is out of attack range. With CanMove set the mover does the walking
// in its own update and only its switch is set here; with a neighbour too close the mover is
// switched off and the zombie steps along Point by itself. Either way the position is then kept
// inside the field.
void ZombieScr::Walk() {
    // CanMove and Point keep their values between checks, so one verdict steers the following
    // updates as well. Timer also runs while the zombie attacks, so the check is usually due as
    // soon as it walks again.
    if (Timer >= 10) {
        CheckCrowd();
        Timer = 0;
    }
    MovingAvoidObject* mover = _MovingAvoidObject.get();
    if (CanMove) {
        // Stunned by a hit it stands; otherwise the mover walks.
        if (mover) mover->ToggleOn = StopTime == 0;
    } else {
        if (mover) mover->ToggleOn = false;
        Vec3 own = Me->position();
        // WalkSpeed is scaled by 30 per second: a speed of 2 over a frame of 1/60 second gives a
        // step of 1 unit.
        engine::Vec2 moved =
            engine::MoveTowards(own.xy(), own.xy() + Point.xy(), WalkSpeed * world().time().deltaTime * 30);
        Me->SetPosition({moved.x, moved.y, 0});
    }
    // Counts walking updates, not seconds: a value of 3 keeps the mover off for three of them and
    // the fourth switches it on again.
    if (StopTime >= 1) StopTime -= 1;

    // Read again because the position may have just changed. The step along Point and the nudge of
    // CheckPos have no limits of their own, so this clamp is what brings the zombie back into the
    // field.
    Vec3 at = Me->position();
    at.x = engine::Clamp(at.x, MovingAvoidObject::kMinX, MovingAvoidObject::kMaxX);
    if (GeneralScr != nullptr) at.y = engine::Clamp(at.y, GeneralScr->MapYMin, GeneralScr->MapYMax);
    Me->SetPosition({at.x, at.y, 0});

    // Only idle gives way to walking, so a hit, spell or attack animation already under way plays
    // to its end first.
    if (UniScrs::GetAnimName(Figure()) == IdleAnim) UniScrs::SetAnim(Figure(), WalkAnim, true, 1);
}

// The first neighbour standing too close pushes the zombie straight away from it.
void ZombieScr::CheckCrowd() {
    // The way counts as free until a neighbour proves otherwise; without a controller there is no
    // list to search and it stays free.
    CanMove = true;
    if (GeneralScr == nullptr) return;
    const Vec3 own = Me->position();
    const auto& zombies = GeneralScr->FindedZombies;
    auto pushesAway = [&](const Ref<Transform>& other) {
        if (!other) return false;
        Vec3 towards = other->position() - own;
        // Without this test a zombie would find its own entry at distance 0, stop walking and get
        // a Point of zero.
        if (towards.x * towards.x + towards.y * towards.y + towards.z * towards.z < kSamePlace) return false;
        if (UniScrs::SqrtDistance2(own, other->position()) >= SqrZombiesDistance) return false;
        // Only the direction matters, not how close the neighbour is: one standing 10 units to the
        // right gives (-50, 0, 0), a goal 50 units to the left.
        Point = UnitOrZero(towards) * -kCrowdPush;
        CanMove = false;
        return true;
    };
    // Only a neighbour can be close enough, and the grid keeps the list's order among them. The
    // controller files the list as it makes it; a list put together otherwise is walked whole.
    // The grid is asked as far as the test above reaches (SqrZombiesDistance may have been set on
    // its own, and ZombiesDistance may be negative); a NaN reach gets every entry.
    const PointGrid& grid = GeneralScr->FindedZombiesGrid;
    if (grid.size() == zombies.size()) {
        float reach = SqrZombiesDistance > 0 ? std::sqrt(SqrZombiesDistance) : SqrZombiesDistance;
        for (size_t index : grid.Near(own, reach))
            if (pushesAway(zombies[index])) return;
        return;
    }
    for (const Ref<Transform>& other : zombies)
        if (pushesAway(other)) return;
}

// Remains and pay belong to this path alone: a zombie destroyed in another way can still count as
// a kill in OnDestroy, but adds no money and leaves no ZombieDie copy.
void ZombieScr::Die() {
    Vec3 own = transform().position();
    if (const GameObject* remains = ZombieDie.get()) {
        Ref<GameObject> left = world().Instantiate(*remains, own, 0);
        // Remains drawn without a skeleton have nothing to mirror or dress.
        if (left->GetComponent<engine::SkeletonAnimation>()) {
            UniScrs::SetAnimFlipX(left, UniScrs::GetAnimFlipX(Self()));
            // Dress indexes RandomScins unchecked, and the list may be empty although isHaveScines
            // is set.
            if (isHaveScines && ScinIndex < static_cast<int>(RandomScins.size())) Dress(left);
        }
    }
    if (GeneralScr != nullptr) {
        GeneralScr->Money += static_cast<float>(Cost);
        GeneralScr->Money2 += static_cast<float>(Cost);
    }
    world().Destroy(&gameObject());
}

// --- the skeleton's events

void ZombieScr::HandleAnimationStateEvent(engine::TrackEntry&, const engine::Event& e) {
    // The two tests are independent: an Attack event that arrives during SpellAnim strikes first
    // and then casts.
    if (eventData != nullptr && e.data == eventData) Attack();
    if (e.name() == kAttackEvent && UniScrs::GetAnimName(Self()) == SpellAnim) Cast();
}

// The nearest living hero, or a placed item strictly nearer than every one of them, takes the blow.
void ZombieScr::Attack() {
    // Holds the best squared distance found for this blow, starting from the limit: 100000 means
    // about 316 units. It has to be reset each time, or an earlier, nearer blow would shut out
    // later ones.
    MinDistance = kFarthestStrike;
    ObjFinded = nullptr;
    // A burst type spends itself on its first blow even if it strikes nobody. UpdateMe then finds
    // Hp at 0 and calls Die, and OnDestroy puts the burst's template in its place.
    if (TypeZombie == kBurstType || TypeZombie == kBurstType2) Hp = 0;
    Vec3 own = transform().position();
    auto consider = [&](const Ref<GameObject>& candidate) {
        float d = UniScrs::SqrtDistance2(own, candidate->transform().position());
        if (d < MinDistance) {
            ObjFinded = candidate;
            MinDistance = d;
        }
    };
    for (size_t i = 0; i < Heroes.size(); ++i)
        if (Heroes[i] && IsTargetableHero(i)) consider(Heroes[i]);
    if (GeneralScr != nullptr)
        for (const Ref<GameObject>& item : GeneralScr->FindedItems)
            if (item) consider(item);

    GameObject* struck = ObjFinded.get();
    if (!struck) return;
    if (struck->CompareTag("Heroes")) {
        HeroScr* hero = struck->GetComponent<HeroScr>();
        // Wider than the range that starts an attack, so a hero who backs off a little during the
        // swing is still hit: an AttackDistance of 100 reaches 25000 squared, about 158 units.
        // IsTargetableHero also accepts a replica, and one without a HeroScr takes no blow here.
        if (hero && UniScrs::SqrtDistance2(own, struck->transform().position()) <
                        AttackDistance * AttackDistance * kBlowReach)
            HitHero(*hero);
    } else if (struck->CompareTag("Items")) {
        if (ItemScr* item = struck->GetComponent<ItemScr>()) HitItem(*item);
    }
}

void ZombieScr::HitHero(HeroScr& hero) {
    ZombieActs::StrikeHero(hero, transform().position(), Dmg, DmgPower, GeneralScr.get());
}

void ZombieScr::HitItem(ItemScr& item) {
    item.ZombieHit();
    item.Hp -= Dmg;
    // Added to the blow above, this makes three times Dmg: with a Dmg of 10 the item loses 30.
    // Unlike a hero's loss, an item's is not cut to whole points.
    if (TypeZombie == kWreckerType) item.Hp -= 2 * Dmg;
    ZombieActs::PlayBlowSound(GeneralScr.get());
}

void ZombieScr::Cast() {
    // Counted when the cast happens, not when SpellDo starts the animation, so a spell interrupted
    // before its event uses up none of MaxSpellCount.
    SpellCount += 1;
    if (const GameObject* spell = DopObject()) ZombieActs::CastInFront(*spell, Self());
}

// A skin the skeleton lacks is reported and the figure keeps the one it wears: the set-up and
// the death go on.
void ZombieScr::Dress(const Ref<GameObject>& figure) {
    world().Guarded(*this, "SetSkin",
                    [&] { UniScrs::SetSkin(figure, RandomScins[static_cast<size_t>(ScinIndex)]); });
}

// The one slot serves several types: the caster's spell, and what the burst and drop types leave
// in OnDestroy. An empty slot gives null, and the callers then create nothing.
const GameObject* ZombieScr::DopObject() {
    if (!DopObjs.empty() && DopObjs[0]) return DopObjs[0].get();
    engine::Log::WarningOnce("ZombieScr.DopObjs." + gameObject().name(),
                             "ZombieScr on '" + gameObject().name() + "': type " +
                                 std::to_string(TypeZombie) +
                                 " needs a template in DopObjs[0], which is empty");
    return nullptr;
}

// --- hits and delayed calls

void ZombieScr::BulletHit() {
    Ref<GameObject> self = Self();
    // Shows the hit without touching Hp: a red tint for 0.3 seconds and, unless the zombie is big,
    // the hit animation with a stun that Walk counts down.
    UniScrs::SetAnimColor(self, 1, 0.2f, 0.2f, 1);
    isMig = true;
    if (!isBig) {
        UniScrs::SetAnim(self, ShootAnim, false, 1);
        StopTime = MaxStopTime;
    }
    Invoke("ReturnColor", 0.3f);
}

void ZombieScr::ReturnColor() {
    isMig = false;
    UniScrs::SetAnimColor(Self(), 1, 1, 1, 1);
}

// Frees zombies stuck against scenery.
void ZombieScr::CheckPos() {
    Vec3 at = transform().position();
    // A squared distance below 10 means less than about 3.2 units since the last check, five
    // seconds earlier. A zombie that stands still to attack meets this too and is nudged as well.
    if (target != nullptr && UniScrs::SqrtDistance2(at, PrevPos) < kStuckDistance) {
        engine::Random& random = world().random();
        float dx = random.Range(-kNudge, kNudge);
        float dy = random.Range(-kNudge, kNudge);
        transform().SetPosition(at + Vec3{dx, dy, 0});
    }
    // Taken after the nudge, so that the nudge itself does not pass for movement at the next
    // check.
    PrevPos = transform().position();
}

void ZombieScr::SpellDo() {
    // Set up again before any condition, so a spell refused now does not end the series.
    Invoke("SpellDo", world().random().Range(5.0f, 15.0f));
    Ref<GameObject> self = Self();
    // Starting from WalkAnim only keeps a spell from breaking into an attack or a stun. The spell
    // object appears later, in Cast, when the skeleton's event arrives.
    if (TypeZombie == kCasterType && SpellCount < MaxSpellCount && UniScrs::GetAnimName(self) == WalkAnim)
        UniScrs::SetAnim(self, SpellAnim, false, 1);
}

void ZombieScr::ZombieCry() {
    Invoke("ZombieCry", world().random().Range(5.0f, 30.0f));
    PlayVoice(CrySounds, SoundList::ZombieCry, 4, true);
}

// Picks a random clip from `own`, or, if that is empty, one of `count` entries of the controller's
// Sounds starting at `common`. With `once` the clip is remembered in CryClip and not started while
// it is still heard; without it the same clip may overlap itself.
void ZombieScr::PlayVoice(const std::vector<engine::Asset<engine::SoundClip>>& own, int common, int count,
                          bool once) {
    if (GeneralScr == nullptr || !GeneralScr->isSound) return;
    engine::Asset<engine::SoundClip> clip;
    if (!own.empty()) {
        // The upper end is exclusive, so three clips give an index from 0 to 2.
        clip = own[static_cast<size_t>(world().random().Range(0, static_cast<int>(own.size())))];
    } else {
        auto index = static_cast<size_t>(common + world().random().Range(0, count));
        // A short sound list is reported by the controller when the deaths and blows play.
        if (index >= GeneralScr->Sounds.size()) return;
        clip = GeneralScr->Sounds[index];
    }
    if (!clip) return;
    auto& audio = world().RequireSystem<engine::AudioSystem>();
    if (once) {
        CryClip = clip;
        if (audio.IsPlayingAsSound(clip)) return;
    }
    audio.PlaySound(clip);
}

// --- destruction

// Counts the kill unless the pause window is open or the level is over. A zombie that goes with
// its scene leaves nothing behind in the next one.
void ZombieScr::OnDestroy() {
    // Done ahead of the returns below, so the handler is taken off whatever the reason for the
    // removal.
    if (eventHandler_ != 0)
        if (auto* animation = gameObject().GetComponent<engine::SkeletonAnimation>();
            animation && animation->initialized())
            animation->state().RemoveEventHandler(eventHandler_);
    if (GeneralScr != nullptr && GeneralScr->isPaused) return;
    if (GmManagerScr != nullptr && (GmManagerScr->isWin || GmManagerScr->isDef)) return;
    // Counted before the scene test, so a zombie unloaded with a level still being played adds to
    // the count but leaves no objects or sounds.
    if (GmManagerScr != nullptr) GmManagerScr->KilledZombies += 1;
    if (world().loadingScene()) return;
    Vec3 own = transform().position();
    if (TypeZombie == kBurstType || TypeZombie == kBurstType2) {
        if (const GameObject* extra = DopObject()) UniScrs::CreateObject(*extra, own, 0, false);
    } else if (TypeZombie == kDropsAboveType) {
        if (const GameObject* extra = DopObject())
            UniScrs::CreateObject(*extra, own + Vec3{0, 50, 0}, 0, false);
    }
    // The common death sounds go through the controller's PlaySound, which reports a sound list
    // that is too short; PlayVoice would return silently.
    if (DeathSounds.empty())
        PlaySound(world().random().Range(SoundList::ZombieDeath, SoundList::ZombieDeath + 4));
    else
        PlayVoice(DeathSounds, SoundList::ZombieDeath, 4, false);
}

} // namespace holdout

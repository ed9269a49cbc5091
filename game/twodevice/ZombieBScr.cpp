/*
 * Moves and animates the figure from fields set from outside: target, isFlipX and the tint through
 * SetMig. Start gathers the heroes, hooks the skeleton's events and books two delayed calls, while
 * UpdateMe does the moving. The skeleton's Attack event drives the fighting: Attack picks whom the
 * blow lands on, and Cast runs as well when the spell animation is playing. _Destroy leaves
 * everything behind before it removes the object, and OnDestroy takes the event handler off again.
 */
#include "game/twodevice/ZombieBScr.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/enemies/ZombieActs.h"
#include "game/heroes/HeroScr.h"
#include "game/heroes/ItemScr.h"
#include "game/presentation/SkeletonOptimize.h"
#include "game/shell/GeneralScr.h"
#include "game/toolkit/UniScrs.h"
#include "game/twodevice/HeroBScr.h"

namespace holdout {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

HOLDOUT_REFLECT(ZombieBScr) {
    type.Field("TypeZombie", &ZombieBScr::TypeZombie)
        .Field("ScinIndex", &ZombieBScr::ScinIndex)
        .Field("IdleAnim", &ZombieBScr::IdleAnim)
        .Field("WalkAnim", &ZombieBScr::WalkAnim)
        .Field("AttackAnim", &ZombieBScr::AttackAnim)
        .Field("ShootAnim", &ZombieBScr::ShootAnim)
        .Field("SpellAnim", &ZombieBScr::SpellAnim)
        .Field("AttackDistance", &ZombieBScr::AttackDistance)
        .Field("Dmg", &ZombieBScr::Dmg)
        .Field("DmgPower", &ZombieBScr::DmgPower)
        .Field("Cost", &ZombieBScr::Cost)
        .Field("target", &ZombieBScr::target)
        .Field("isFlipX", &ZombieBScr::isFlipX)
        .Field("Mig", &ZombieBScr::Mig)
        .Field("isStartPos", &ZombieBScr::isStartPos)
        .Field("RandomScins", &ZombieBScr::RandomScins)
        .Field("MoneyObj", &ZombieBScr::MoneyObj)
        .Field("DopObjs", &ZombieBScr::DopObjs)
        .Field("Trup", &ZombieBScr::Trup)
        .Field("CryClip", &ZombieBScr::CryClip)
        .Field("Blood", &ZombieBScr::Blood)
        .Field("BloodObj", &ZombieBScr::BloodObj)
        .Field("BloodFloor", &ZombieBScr::BloodFloor)
        .Field("BloodOnFloor", &ZombieBScr::BloodOnFloor)
        .Field("BloodSprs", &ZombieBScr::BloodSprs)
        .Field("Heroes", &ZombieBScr::Heroes)
        .Field("Me", &ZombieBScr::Me)
        .Field("MinDistance", &ZombieBScr::MinDistance)
        .Field("ObjFinded", &ZombieBScr::ObjFinded)
        .Field("_GeneralScr", &ZombieBScr::_GeneralScr);
    // Invoke is given StartPos and ZombieCry by these same names, so a rename has to be made in
    // both places.
    type.Op("_Destroy", &ZombieBScr::_Destroy)
        .Op("StartPos", &ZombieBScr::StartPos)
        .Op("ZombieCry", &ZombieBScr::ZombieCry);
}

namespace {

constexpr const char* kAttackEvent = "Attack";
constexpr float kBlowReach = 2.5f;
constexpr float kFarthestStrike = 100000;
constexpr float kCoinRise = 100;

// A hero standing: the hero itself, or a replica of one.
bool IsLiving(const GameObject& hero) {
    // A fallen HeroScr does not settle the answer yet: the object is then still asked for a
    // replica.
    if (const auto* self = hero.GetComponent<HeroScr>(); self && !self->isDie) return true;
    const auto* replica = hero.GetComponent<HeroBScr>();
    return replica && !replica->isDie;
}

} // namespace

// The kinds come in runs: kind 1 leaves entry 1, kinds 2 to 10 the even entries 4 to 24 with a
// gap after 5, kinds 11 to 15 entries 31 to 35, kind 16 entry 49 and kinds 17 to 25 entries 50 to
// 58. Any other kind leaves entry 1.
int ZombieBScr::RemainsIndex(int type) {
    // Indexed by kind minus 2: kind 5 reads slot 3 and gives 10, kind 6 reads slot 4 and gives 16.
    static constexpr int kTwoToTen[] = {4, 6, 8, 10, 16, 18, 20, 22, 24};
    if (type >= 2 && type <= 10) return kTwoToTen[type - 2];
    if (type >= 11 && type <= 15) return 31 + (type - 11);
    if (type == 16) return 49;
    if (type >= 17 && type <= 25) return 50 + (type - 17);
    return 1;
}

bool ZombieBScr::RemainsWearSkin(int type) {
    return type == 1 || type == 16;
}

void ZombieBScr::Start() {
    engine::World& w = world();
    Me = &transform();
    _GeneralScr = GlobalController(w);
    Heroes.clear();
    // This class fills the list only here, so a hero tagged later is not considered by Attack
    // unless other code adds it.
    for (GameObject* hero : w.FindGameObjectsWithTag("Heroes")) Heroes.emplace_back(hero);
    SubscribeToSkeletonEvents();
    if (GameObject* optimiser = w.Find("SkeletonOptimizerObj"))
        if (auto* optimize = optimiser->GetComponent<SkeletonOptimize>())
            optimize->AddSkeletonObject(&gameObject());
    Invoke("ZombieCry", w.random().Range(5.0f, 30.0f));
    // Until this call sets isStartPos, a second from now, Follow is told that the figure has not
    // yet settled.
    Invoke("StartPos", 1);
}

void ZombieBScr::SubscribeToSkeletonEvents() {
    auto* animation = gameObject().GetComponent<engine::SkeletonAnimation>();
    if (!animation || !animation->skeletonData) {
        engine::Log::WarningOnce("ZombieBScr.skeleton." + gameObject().name(),
                                 "ZombieBScr on '" + gameObject().name() +
                                     "' has no skeleton animation with skeleton data: it shows no blows");
        // eventHandler_ stays 0 on this path, which tells OnDestroy that there is nothing to take
        // off.
        return;
    }
    eventData = animation->skeletonData->FindEvent(kAttackEvent);
    // The handler keeps a Ref and asks it at every event, so once that is empty the event does
    // nothing.
    Ref<ZombieBScr> self(this);
    eventHandler_ =
        animation->state().AddEventHandler([self](engine::TrackEntry& entry, const engine::Event& e) {
            if (ZombieBScr* replica = self.get())
                replica->world().Guarded(*replica, "HandleAnimationStateEvent",
                                         [&] { replica->HandleAnimationStateEvent(entry, e); });
        });
}

void ZombieBScr::UpdateMe() {
    if (Me == nullptr) return;
    engine::SkeletonAnimation& figure = Figure();
    UniScrs::SetAnimFlipX(figure, isFlipX);
    const Vec3 at = Me->position();
    // Walking starts only out of idle, so an attack or spell animation under way is not cut short
    // by a moving target. The position compared is the one from before this frame's step.
    if (UniScrs::GetAnimName(figure) == IdleAnim && target != at) UniScrs::SetAnim(figure, WalkAnim, true, 1);
    // Whatever animation has completed gives way to idle; if the target is still elsewhere, the
    // check above turns idle into walking on the next update.
    if (UniScrs::isAnimComplete(figure)) UniScrs::SetAnim(figure, IdleAnim, true, 1);
    Me->SetPosition(HeroBScr::Follow(at, target, world().time().deltaTime, isStartPos));
}

void ZombieBScr::StartPos() {
    isStartPos = true;
}

void ZombieBScr::ZombieCry() {
    // The next cry is booked first, 5 to 30 seconds ahead, so the chain does not depend on how
    // this one goes.
    Invoke("ZombieCry", world().random().Range(5.0f, 30.0f));
    ZombieActs::Cry(_GeneralScr.get(), CryClip);
}

void ZombieBScr::SetMig(bool isMig) {
    // Callers may repeat the same state freely: the colour is set only when it changes.
    if (isMig == Mig) return;
    Mig = isMig;
    if (Mig)
        UniScrs::SetAnimColor(Self(), 1, 0.2f, 0.2f, 1);
    else
        UniScrs::SetAnimColor(Self(), 1, 1, 1, 1);
}

// Unlike a zombie, the replica shows its blows also while the game is paused.
void ZombieBScr::HandleAnimationStateEvent(engine::TrackEntry&, const engine::Event& e) {
    // The blow is matched by the event data found at subscription, the cast below by name and
    // current animation. One Attack event during the spell animation can therefore do both, the
    // blow first; a pause holds back only the cast.
    if (eventData != nullptr && e.data == eventData) Attack();
    const bool playing = !_GeneralScr || !_GeneralScr->PauseStopsPlay();
    if (e.name() == kAttackEvent && UniScrs::GetAnimName(Self()) == SpellAnim && playing) Cast();
}

// The nearest living hero, or a placed item strictly nearer, takes the blow; only a hero of this
// device is hurt, an item only flashes (its own device keeps its health).
void ZombieBScr::Attack() {
    // The search limit is in the measure SqrtDistance2 returns; a candidate at or beyond it is
    // never taken, and ObjFinded then stays empty.
    MinDistance = kFarthestStrike;
    ObjFinded = nullptr;
    const Vec3 own = transform().position();
    auto consider = [&](const Ref<GameObject>& candidate) {
        float d = UniScrs::SqrtDistance2(own, candidate->transform().position());
        if (d < MinDistance) {
            ObjFinded = candidate;
            MinDistance = d;
        }
    };
    // Heroes are offered before items and a candidate must be strictly nearer to replace the last
    // one, so at equal distance the hero keeps the blow.
    for (const Ref<GameObject>& hero : Heroes)
        if (hero && IsLiving(*hero)) consider(hero);
    if (_GeneralScr)
        for (const Ref<GameObject>& item : _GeneralScr->FindedItems)
            if (item) consider(item);

    GameObject* struck = ObjFinded.get();
    if (!struck) return;
    if (struck->CompareTag("Heroes")) {
        HeroScr* hero = struck->GetComponent<HeroScr>();
        // The reach is compared in squared units: with the default AttackDistance of 50 the limit
        // is 50 * 50 * 2.5 = 6250. A nearest hero outside it, or one without a HeroScr, ends the
        // blow here with no sound, and no other target is tried.
        if (!hero || UniScrs::SqrtDistance2(own, struck->transform().position()) >=
                         AttackDistance * AttackDistance * kBlowReach)
            return;
        ZombieActs::StrikeHero(*hero, own, Dmg, DmgPower, _GeneralScr.get());
    } else if (struck->CompareTag("Items")) {
        if (ItemScr* item = struck->GetComponent<ItemScr>()) item->ZombieHit();
        ZombieActs::PlayBlowSound(_GeneralScr.get());
    }
}

void ZombieBScr::Cast() {
    if (!DopObjs.empty() && DopObjs[0]) ZombieActs::CastInFront(*DopObjs[0], Self());
}

void ZombieBScr::_Destroy() {
    const Vec3 at = transform().position();
    // The remains copy the facing of this figure, so they are made while it still exists; Destroy
    // comes last for the same reason.
    LeaveRemains(at);
    // The coin appears 100 units above the figure: one that fell at y = 40 leaves it at y = 140.
    if (MoneyObj) world().Instantiate(*MoneyObj, {at.x, at.y + kCoinRise, at.z}, 0);
    if (_GeneralScr) _GeneralScr->Money += static_cast<float>(Cost);
    // Kinds 8 and 18 also leave their first extra object on the spot, the same entry that Cast
    // uses for a spell.
    if ((TypeZombie == 8 || TypeZombie == 18) && !DopObjs.empty() && DopObjs[0])
        world().Instantiate(*DopObjs[0], at, 0);
    world().Destroy(&gameObject());
}

void ZombieBScr::LeaveRemains(Vec3 at) {
    if (!_GeneralScr) return;
    const auto index = static_cast<size_t>(RemainsIndex(TypeZombie));
    // A missing entry costs only the remains: _Destroy goes on to the coin and the money. The
    // warning key holds the index, so each missing entry is reported separately.
    if (index >= _GeneralScr->ZombiesB.size() || !_GeneralScr->ZombiesB[index]) {
        engine::Log::WarningOnce("ZombieBScr.ZombiesB." + std::to_string(index),
                                 "the controller's ZombiesB has no entry " + std::to_string(index) +
                                     " for the remains of zombie kind " + std::to_string(TypeZombie));
        return;
    }
    Trup = world().Instantiate(*_GeneralScr->ZombiesB[index], at, 0);
    if (!Trup->GetComponent<engine::SkeletonAnimation>()) return;
    // ScinIndex may lie outside RandomScins, for example 3 with three skins; the remains then keep
    // the look they were made with.
    if (RemainsWearSkin(TypeZombie) && ScinIndex >= 0 && ScinIndex < static_cast<int>(RandomScins.size()))
        world().Guarded(*this, "SetSkin",
                        [&] { UniScrs::SetSkin(Trup, RandomScins[static_cast<size_t>(ScinIndex)]); });
    UniScrs::SetAnimFlipX(Trup, UniScrs::GetAnimFlipX(Self()));
}

void ZombieBScr::OnDestroy() {
    // Zero means that no handler was ever added.
    if (eventHandler_ == 0) return;
    if (auto* animation = gameObject().GetComponent<engine::SkeletonAnimation>();
        animation && animation->initialized())
        animation->state().RemoveEventHandler(eventHandler_);
}

} // namespace holdout

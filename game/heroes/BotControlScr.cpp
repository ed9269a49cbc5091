#include "game/heroes/BotControlScr.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/heroes/CameraMove.h"
#include "game/heroes/DropBoxScr.h"
#include "game/heroes/HeroScr.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/SoundList.h"
#include "game/toolkit/UniScrs.h"

#include <array>
#include <cstddef>

namespace holdout {

namespace {
// Closer than this (squared, about 141 units) a zombie makes the partner back away.
constexpr float kTooClose = 20000;
constexpr float kBackAwaySpeed = 100;
// Within this squared distance the partner counts as arrived at its target.
constexpr float kArrived = 50;
constexpr float kNoZombie = 1e8f;
// The heroes' field.
constexpr float kFieldMinX = -1040;
constexpr float kFieldMaxX = 3000;
// The strip a wandering partner picks its row from.
constexpr float kWanderMinY = -500;
constexpr float kWanderMaxY = -229;
// Drop-box content codes below this are weapons; these two are health and a magazine refill.
constexpr int kHealthBox = 6;
constexpr int kAmmoBox = 7;
// A rejected box costs only this long before the next try.
constexpr float kRetryDelay = 0.01f;
constexpr float kBoxClaim = 14;
constexpr float kMoneyCheckEvery = 3;

// Weapon upgrades the partner buys, checked in this order so one check can buy several in a row.
struct Upgrade {
    int from;
    float price;
    int to;
};
constexpr std::array<Upgrade, 4> kUpgrades{{{1, 210, 2}, {2, 480, 3}, {3, 1050, 4}, {4, 2040, 5}}};

// Entry `weapon` (numbered from 1) of a weapon table, or `fallback` when the table has none.
template <class T> T WeaponEntry(const std::vector<T>& table, int weapon, T fallback) {
    if (weapon < 1 || static_cast<size_t>(weapon) > table.size()) return fallback;
    return table[static_cast<size_t>(weapon - 1)];
}
} // namespace

void BotControlScr::Start() {
    _GeneralScr = GlobalController(world());
    _Camera = world().Find("Main Camera");
    _HeroScr = gameObject().GetComponent<HeroScr>();
    engine::Random& random = world().random();
    DeltaY = random.Range(-50.0f, 50.0f);
    TargetPoint = transform().position() + UniScrs::RandomVector3(100);
    Speed += random.Range(0.0f, 25.0f);
    Invoke("Timer", random.Range(2.0f, 5.0f));
    // Nothing else starts the purchase cycle: each partner begins it 3 s after its set-up.
    Invoke("CheckMoney", kMoneyCheckEvery);
}

// A hero steered by its joystick (the simulator's autopilot hero) keeps its own steering; the
// behaviour on it only decides.
void BotControlScr::Update() {
    if (_HeroScr && _HeroScr->isBot) Moving();
}

void BotControlScr::Timer() {
    NoSeeZombies = false;
    // Index 1 (weight 60) goes for a box, index 0 (weight 10) wanders.
    if (UniScrs::RandomWeightedChoose({10, 60}) == 1)
        GoForBox();
    else
        Wander();
}

void BotControlScr::GoForBox() {
    world().FindGameObjectsWithTag("DropBoxes", items);
    if (items.empty()) return Retry();
    RandomBoxIdx = world().random().Range(0, static_cast<int>(items.size()));
    const auto& chosen = items[static_cast<size_t>(RandomBoxIdx)];
    _Box = chosen ? chosen->GetComponent<DropBoxScr>() : nullptr;
    if (!_Box || _Box->IsFly || _Box->IsBusy || !IsWanted(*_Box)) return Retry();
    TargetPoint = _Box->transform().position();
    Invoke("Timer", world().random().Range(10.0f, 14.0f));
    NoSeeZombies = true;
    // Claimed so that the other partners look elsewhere; heroes still take it if they pass by.
    _Box->IsBusy = true;
    _Box->Invoke("BusyReset", kBoxClaim);
}

void BotControlScr::Wander() {
    items.clear();
    for (engine::GameObject* item : world().FindGameObjectsWithTag("Items")) items.emplace_back(item);
    engine::Random& random = world().random();
    if (items.size() == 1) {
        TargetPoint = items[0]->transform().position() + UniScrs::RandomVector3(100);
    } else {
        float left = -890, right = 3017;
        if (items.size() > 1) {
            MinX = MaxX = items[0]->transform().position().x;
            for (const auto& item : items) {
                float x = item->transform().position().x;
                MinX = x < MinX ? x : MinX;
                MaxX = x > MaxX ? x : MaxX;
            }
            left = MinX;
            right = MaxX;
        }
        float x = random.Range(left, right);
        float y = random.Range(kWanderMinY, kWanderMaxY);
        TargetPoint = {x, y, 0};
    }
    Invoke("Timer", random.Range(2.0f, 6.0f));
}

void BotControlScr::Retry() {
    Invoke("Timer", kRetryDelay);
}

bool BotControlScr::IsWanted(const DropBoxScr& box) const {
    if (!_HeroScr) return false;
    const HeroScr& hero = *_HeroScr;
    int w = hero.Weapon;
    int clip = WeaponEntry(hero.WeaponClipAmmo, w, 0);
    int clipSize = WeaponEntry(hero.WeaponClipMaxAmmo, w, 0);
    if (box.Type == kHealthBox) return hero.Hp < hero.MaxHp;
    if (box.Type < kHealthBox) return w == 1 || clip < clipSize / 3;
    if (box.Type == kAmmoBox) return w != 1 && clip < clipSize;
    return false;
}

// The shared purse is the partners'; a stick-steered hero (the simulator's autopilot hero) buys
// with its own player's money in the shop.
void BotControlScr::CheckMoney() {
    if (_HeroScr && _HeroScr->isBot && _GeneralScr) {
        for (const Upgrade& upgrade : kUpgrades) {
            if (_HeroScr->Weapon != upgrade.from || _GeneralScr->Money2 < upgrade.price) continue;
            _GeneralScr->Money2 -= upgrade.price;
            Buy(upgrade.to);
        }
    }
    Invoke("CheckMoney", kMoneyCheckEvery);
}

// Unlike a pick-up, a purchase leaves the magazine as it is.
void BotControlScr::Buy(int weapon) {
    HeroScr& hero = *_HeroScr;
    hero.Weapon = weapon;
    hero.ReloadTime = WeaponEntry(hero.WeaponsTimeReload, weapon, hero.ReloadTime);
    if (gameObject().GetComponent<engine::SkeletonAnimation>())
        UniScrs::SetSkin(&gameObject(), WeaponEntry(hero.WeaponsName, weapon, std::string()));
    _GeneralScr->PlaySound(SoundList::Purchase);
}

void BotControlScr::Moving() {
    if (!_HeroScr || _HeroScr->isDie) return;
    Apply(Decide());
}

void BotControlScr::FindNearestZombie() {
    NearestZombie = nullptr;
    Distance = kNoZombie;
    if (!_GeneralScr) return;
    const CameraMove* camera = _Camera ? _Camera->GetComponent<CameraMove>() : nullptr;
    engine::Vec3 p = transform().position();
    for (const auto& zombie : _GeneralScr->FindedZombies) {
        if (!zombie) continue;
        engine::Vec3 z = zombie->position();
        float d2 = UniScrs::SqrtDistance2(p, z);
        bool inView = camera != nullptr && z.x > camera->LeftBoard && z.x < camera->RightBoard;
        if ((d2 < DistanceToSeeZombie || inView) && d2 < Distance) {
            NearestZombie = zombie;
            Distance = d2;
        }
    }
}

BotStep BotControlScr::Decide() {
    FindNearestZombie();
    engine::Vec3 p = transform().position();
    if (NearestZombie && Distance < kTooClose) {
        // A point far off on the side away from the zombie.
        engine::Vec3 z = NearestZombie->position();
        MyVector3 = {(p.x - z.x) * 1000, (p.y - z.y) * 1000, p.z};
        return {BotStep::Mode::BackAway, MyVector3, kBackAwaySpeed, std::nullopt};
    }
    bool zombieNear = NearestZombie && Distance < DistanceToSeeZombie;
    bool onTheWay = UniScrs::SqrtDistance2(p, TargetPoint) > kArrived;
    BotStep step;
    if (zombieNear)
        step.faceX = NearestZombie->position().x;
    else if (onTheWay)
        step.faceX = TargetPoint.x;
    if (onTheWay && (!zombieNear || NoSeeZombies)) {
        step.mode = BotStep::Mode::ToTarget;
        step.goal = TargetPoint;
        step.speed = Speed;
    } else if (zombieNear) {
        step.mode = BotStep::Mode::LineUp;
        step.goal = {p.x, NearestZombie->position().y + DeltaY, p.z};
        step.speed = Speed;
    }
    return step;
}

void BotControlScr::Apply(const BotStep& step) {
    engine::Transform& own = transform();
    engine::Vec3 p = own.position();
    if (step.faceX) {
        bool right = *step.faceX > p.x;
        UniScrs::SetAnimFlipX(&gameObject(), !right);
        _HeroScr->IsRight = right;
    }
    if (step.walks()) p = engine::MoveTowards(p, step.goal, step.speed * world().time().deltaTime);
    p.x = engine::Clamp(p.x, kFieldMinX, kFieldMaxX);
    if (_GeneralScr) p.y = engine::Clamp(p.y, _GeneralScr->MapYMin, _GeneralScr->MapYMax);
    p.z = 0;
    own.SetPosition(p);
    // Walk and stand only swap with each other, so a shot or the death pose plays out.
    if (!gameObject().GetComponent<engine::SkeletonAnimation>()) return;
    const char* from = step.walks() ? "Stand" : "Walk";
    if (UniScrs::isAnimName(&gameObject(), from))
        UniScrs::SetAnim(&gameObject(), step.walks() ? "Walk" : "Stand", true, 1);
}

HOLDOUT_REFLECT(BotControlScr) {
    type.Field("_GeneralScr", &BotControlScr::_GeneralScr)
        .Field("DistanceToSeeZombie", &BotControlScr::DistanceToSeeZombie)
        .Field("NearestZombie", &BotControlScr::NearestZombie)
        .Field("Distance", &BotControlScr::Distance)
        .Field("TargetPoint", &BotControlScr::TargetPoint)
        .Field("MyVector3", &BotControlScr::MyVector3)
        .Field("DeltaY", &BotControlScr::DeltaY)
        .Field("Speed", &BotControlScr::Speed)
        .Field("_Camera", &BotControlScr::_Camera)
        .Field("items", &BotControlScr::items)
        .Field("MinX", &BotControlScr::MinX)
        .Field("MaxX", &BotControlScr::MaxX)
        .Field("RandomBoxIdx", &BotControlScr::RandomBoxIdx)
        .Field("NoSeeZombies", &BotControlScr::NoSeeZombies)
        .Field("_Box", &BotControlScr::_Box)
        .Field("_HeroScr", &BotControlScr::_HeroScr)
        .Op("Timer", &BotControlScr::Timer)
        .Op("CheckMoney", &BotControlScr::CheckMoney)
        .Op("Moving", &BotControlScr::Moving);
}

} // namespace holdout

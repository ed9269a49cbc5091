/*
 * Mirrors the server's game on a two-device client. The Apply overloads take its messages: the
 * world message sets wave figures, money, heroes, boxes and items, and the zombie messages create,
 * steer and remove replicas. Frame drops replicas that have gone silent and sends this player's
 * input back. Ticks keep late messages from undoing newer ones, and maps keyed by the server's ids
 * tie each state to the object that shows it. Heroes are looked up by name and never created here.
 */
#include "game/twodevice/ClientSync.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "game/heroes/HeroScr.h"
#include "game/heroes/HpInObjectScr.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/SoundList.h"
#include "game/toolkit/UniScrs.h"
#include "game/twodevice/HeroBScr.h"
#include "game/twodevice/IDScr.h"
#include "game/twodevice/ZombieBScr.h"
#include "game/waves/GameManagerScr.h"

#include <algorithm>

namespace holdout {

namespace {
// A replica nobody has spoken of for this long has gone unnoticed: it is taken away.
constexpr double kForgotten = 3;
// The hero the client's player steers.
constexpr int kOwnSlot = 2;
// Sounds 10 to 13 are the four death cries.
constexpr int kDeathCries = 4;

// Behaviours of a drop box or an item shown here would act on their own (fall, pay, shoot): the
// copy only shows the server's, so they are switched off.
void ShowOnly(engine::GameObject& object) {
    // Components that are not Behaviours stay as they are; the recursion below treats the children
    // the same way.
    for (auto& component : object.components())
        if (auto* behaviour = dynamic_cast<engine::Behaviour*>(component.get())) behaviour->SetEnabled(false);
    for (int i = 0; i < object.transform().childCount(); ++i)
        if (engine::Transform* child = object.transform().GetChild(i)) ShowOnly(child->gameObject());
}
} // namespace

// Compares across the 16-bit wrap: tick 2 against last 65534 differs by 4 and is newer, while
// 65534 against 2 gives -4 and is not. Equal ticks are not newer, and the answer holds only while
// the two are less than 32768 apart.
bool NewerTick(uint16_t tick, uint16_t last) {
    return static_cast<int16_t>(static_cast<uint16_t>(tick - last)) > 0;
}

// Rates below 1 are raised to 1, so the interval is at most a second and a rate of 0 cannot divide
// by zero.
ClientSync::ClientSync(engine::World& world, GeneralScr& general, Templates templates, Sender send,
                       float inputRate)
    : world_(world), general_(general), templates_(templates), send_(std::move(send)),
      inputInterval_(1.0f / std::max(inputRate, 1.0f)) {}

void ClientSync::Apply(const net::WorldMsg& m) {
    // The first message passes whatever its tick is, since worldTick_ means nothing before it.
    if (heardWorld_ && !NewerTick(m.tick, worldTick_)) return;
    heardWorld_ = true;
    worldTick_ = m.tick;
    if (engine::GameObject* manager = world_.Find("GameManager"))
        if (auto* waves = manager->GetComponent<GameManagerScr>()) {
            waves->CurrentWave = m.wave;
            waves->MaxWaves = m.waves;
            waves->SumZombies = m.zombies;
            waves->MaxSumZombies = m.zombiesMax;
            waves->KilledZombies = m.kills;
            waves->TimeToWave = m.timeToWave;
        }
    // Comes before the money, so the server's figures stand last in Money and Money2 whatever
    // ClientWin does.
    Decide(m.result);
    general_.Money = static_cast<float>(m.money);
    general_.Money2 = static_cast<float>(m.money2);
    for (size_t k = 0; k < m.heroes.size(); ++k) ApplyHero(static_cast<int>(k) + 1, m.heroes[k]);
    ApplyThings(m.boxes, boxes_, templates_.boxes);
    ApplyThings(m.items, items_, templates_.items);
}

// The server's result is this level's too: a victory pays this player as the server's pays its
// own (the wave manager's ClientWin), a defeat only marks the level lost.
void ClientSync::Decide(net::Result result) {
    // The result may be repeated in later world messages; result_ lets it act once, so a victory
    // is not paid twice. It is recorded before the wave manager is looked up, so a missing manager
    // does not lead to another try.
    if (result == net::Result::None || result_ != net::Result::None) return;
    result_ = result;
    engine::GameObject* manager = world_.Find("GameManager");
    auto* waves = manager ? manager->GetComponent<GameManagerScr>() : nullptr;
    if (!waves) return;
    if (result == net::Result::Won)
        waves->ClientWin();
    else
        waves->isDef = true;
}

// Slots count from 1 and the remembered arrays from 0. Skin, tint and shots are applied only when
// they differ from what was last heard for the slot; heardHero_ marks the first state, which sets
// flip and skin regardless.
void ClientSync::ApplyHero(int slot, const net::HeroState& h) {
    engine::GameObject* object = world_.Find("Hero" + std::to_string(slot) + "Obj");
    auto* hero = object ? object->GetComponent<HeroBScr>() : nullptr;
    if (!hero) return;
    const size_t k = static_cast<size_t>(slot - 1);
    const engine::Ref<engine::GameObject> self(object);
    hero->steeredHere = slot == kOwnSlot;
    hero->target = {h.x, h.y, 0};
    // Must precede the assignment below, which overwrites the side it compares with.
    if (hero->IsRight != h.right || !heardHero_[k]) UniScrs::SetAnimFlipX(self, !h.right);
    hero->IsRight = h.right;
    hero->isDie = h.dead;
    hero->Hp = h.hp;
    hero->MaxHp = h.maxHp;
    // The bar over the hero shows the server's figures, as the server's own bar does.
    if (auto* bar = object->GetComponent<HpInObjectScr>())
        bar->InitHp(static_cast<float>(h.maxHp), static_cast<float>(h.hp));
    // Grown but never shrunk, so the copy below has room and entries beyond the message's count
    // survive.
    if (hero->Spells.size() < net::kSpellCount) hero->Spells.resize(net::kSpellCount);
    for (size_t s = 0; s < net::kSpellCount; ++s) hero->Spells[s] = h.spells[s];
    hero->GetWeaponsLevelsArray.resize(
        std::max<size_t>(hero->GetWeaponsLevelsArray.size(), net::kWeaponCount));
    std::copy(h.weaponLevels.begin(), h.weaponLevels.end(), hero->GetWeaponsLevelsArray.begin());
    if (hit_[k] != h.hit) {
        hit_[k] = h.hit;
        if (h.hit)
            UniScrs::SetAnimColor(self, 1, 0.2f, 0.2f, 1);
        else
            UniScrs::SetAnimColor(self, 1, 1, 1, 1);
    }
    static const HeroScr weaponTable; // the names of the weapons' skins and shot animations
    // Weapons are numbered from 1 and the tables from 0, so weapon 1 uses entry 0.
    const size_t w = static_cast<size_t>(h.weapon - 1);
    if (!heardHero_[k] || weapons_[k] != h.weapon) UniScrs::SetSkin(self, weaponTable.WeaponsName[w]);
    weapons_[k] = h.weapon;
    // `shots` is only tested for a change: going from 5 to 8 plays one shot, not three. The first
    // state is just remembered, so shots fired before it are not played.
    if (heardHero_[k] && shots_[k] != h.shots && !h.dead) {
        UniScrs::SetAnim(self, weaponTable.AnimName[w], false, 1);
        hero->isShooting = true;
        general_.PlaySound(HeroScr::ShotSound(h.weapon));
    }
    shots_[k] = h.shots;
    heardHero_[k] = true;
}

// The tick is checked for each zombie, not for the message, so several messages may carry the same
// tick for different zombies. Zombies not listed are left alone.
void ClientSync::Apply(const net::ZombiesMsg& m) {
    for (const net::ZombieState& z : m.zombies) ApplyZombie(z, m.tick);
}

engine::GameObject* ClientSync::CreateZombie(const net::ZombieState& z) {
    const auto& replicas = general_.ZombiesB;
    // The replica list starts one below RemainsIndex: a result of 3 takes entry 2. A negative, too
    // large or empty entry falls back to entry 0, and null is returned if that is empty too.
    const int wanted = ZombieBScr::RemainsIndex(z.type) - 1;
    const engine::GameObject* original = wanted >= 0 && static_cast<size_t>(wanted) < replicas.size()
                                             ? replicas[static_cast<size_t>(wanted)].get()
                                             : nullptr;
    if (!original) {
        engine::Log::WarningOnce("ClientSync.kind." + std::to_string(z.type),
                                 "the controller's ZombiesB has no replica for zombie kind " +
                                     std::to_string(z.type) + " (entry " + std::to_string(wanted) +
                                     "); the walker's stands in");
        original = replicas.empty() ? nullptr : replicas[0].get();
    }
    if (!original) return nullptr;
    engine::GameObject* object = world_.Instantiate(*original, {z.x, z.y, 0}, 0);
    if (auto* replica = object->GetComponent<ZombieBScr>()) {
        replica->TypeZombie = z.type;
        replica->ScinIndex = z.skin;
        // A skin number beyond the replica's list leaves the template's skin in place.
        if (z.skin < replica->RandomScins.size())
            UniScrs::SetSkin(engine::Ref<engine::GameObject>(object), replica->RandomScins[z.skin]);
    }
    object->AddComponent<IDScr>()->ID = z.id;
    return object;
}

void ClientSync::ApplyZombie(const net::ZombieState& z, uint16_t tick) {
    // A state that arrives after the zombie's removal would otherwise bring it back to life.
    if (gone_.contains(z.id)) return;
    auto found = zombies_.find(z.id);
    // Also true when the entry remains but its object is gone; the replica is then made anew,
    // without a tick check.
    if (found == zombies_.end() || !found->second.object) {
        engine::GameObject* object = CreateZombie(z);
        if (!object) return;
        found = zombies_.insert_or_assign(z.id, Shown{object, tick, 0}).first;
    } else if (!NewerTick(tick, found->second.tick)) {
        return;
    }
    Shown& shown = found->second;
    shown.tick = tick;
    // Taken from the local clock, not the server's tick, because Frame measures the silence
    // against local time.
    shown.seen = world_.time().time;
    auto* replica = shown.object->GetComponent<ZombieBScr>();
    if (!replica) return;
    replica->target = {z.x, z.y, 0};
    replica->isFlipX = z.flip;
    replica->SetMig(z.hit);
    const engine::Ref<engine::GameObject> self(shown.object.get());
    const std::string* anim = z.act == net::Act::Attack  ? &replica->AttackAnim
                              : z.act == net::Act::Spell ? &replica->SpellAnim
                              : z.act == net::Act::Hurt  ? &replica->ShootAnim
                                                         : nullptr;
    // The same act can come in many states; starting it only when another animation is playing
    // keeps it from restarting each time.
    if (anim && !anim->empty() && UniScrs::GetAnimName(self) != *anim)
        UniScrs::SetAnim(self, *anim, false, 1);
}

// A zombie killed on the server falls here too: its remains, its coin, a death cry.
void ClientSync::Apply(const net::ZombiesGoneMsg& m) {
    for (uint16_t id : m.ids) {
        // Recorded even when no replica is shown, so a late state cannot create one.
        gone_.insert(id);
        auto found = zombies_.find(id);
        if (found == zombies_.end()) continue;
        if (auto* replica =
                found->second.object ? found->second.object->GetComponent<ZombieBScr>() : nullptr) {
            replica->_Destroy();
            general_.PlaySound(SoundList::ZombieDeath + world_.random().Range(0, kDeathCries));
        }
        // With the entry gone, Frame will not destroy the object a second time after _Destroy has
        // dealt with it.
        zombies_.erase(found);
    }
}

// Each message is the full list. Matches move from `shown` to `now`, new ones are created, and
// whatever is left in `shown` is destroyed: with 4 and 5 shown and 5 and 6 sent, 5 is kept, 6 made
// and 4 removed.
void ClientSync::ApplyThings(const std::vector<net::ThingState>& states,
                             std::unordered_map<uint16_t, Thing>& shown,
                             const std::vector<engine::Ref<engine::GameObject>>* templates) {
    if (!templates) return;
    std::unordered_map<uint16_t, Thing> now;
    for (const net::ThingState& t : states) {
        auto found = shown.find(t.id);
        Thing thing;
        // An id that returns with another kind fails here, so its old object stays in `shown` to
        // be destroyed and a new one is made.
        if (found != shown.end() && found->second.object && found->second.kind == t.kind) {
            thing = found->second;
            shown.erase(found);
        } else {
            const engine::GameObject* original =
                t.kind < templates->size() ? (*templates)[t.kind].get() : nullptr;
            if (!original) continue;
            engine::GameObject* object = world_.Instantiate(*original, {t.x, t.y, 0}, 0);
            ShowOnly(*object);
            thing = {object, t.kind};
        }
        thing.object->transform().SetPosition({t.x, t.y, 0});
        now.emplace(t.id, thing);
    }
    for (auto& [id, thing] : shown)
        if (thing.object) world_.Destroy(thing.object.get());
    shown = std::move(now);
}

void ClientSync::Frame() {
    const double now = world_.time().time;
    for (auto at = zombies_.begin(); at != zombies_.end();) {
        // Catches zombies whose removal was never heard. The id is not added to gone_, so a later
        // state can show the zombie again.
        if (!at->second.object || now - at->second.seen > kForgotten) {
            if (at->second.object) world_.Destroy(at->second.object.get());
            at = zombies_.erase(at);
        } else {
            ++at;
        }
    }
    SendInput();
}

// The client's player plays with player 1's controls; the server hands them to its hero 2.
void ClientSync::SendInput() {
    auto& input = world_.RequireSystem<engine::InputSystem>();
    // Counted before the rate check, so a press between two sends is not lost. Running totals also
    // let the next message make up for one lost by the unreliable delivery.
    if (input.GetButtonDown("Build1")) ++builds_;
    if (input.GetButtonDown("Cancel1")) ++cancels_;
    // The small tolerance keeps a rounding error from putting a due send off by a whole frame.
    if (world_.time().time + 1e-9 < nextInput_) return;
    // Counted from now, not from the time that was due, so a long frame is not followed by a burst
    // of sends.
    nextInput_ = world_.time().time + inputInterval_;
    const engine::Vec2 stick = input.PlayerAxes(1);
    send_(net::Write(net::InputMsg{stick.x, stick.y, builds_, cancels_}), engine::Delivery::Unreliable);
}

} // namespace holdout

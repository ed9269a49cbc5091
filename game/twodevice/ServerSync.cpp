/*
 * Runs the server's half of a two-device level. Frame applies the last input stored by Take to the
 * client's hero and watches for shots; when the state interval is up, it also gathers the level
 * into packets and passes them to the sender. World and zombie states go unreliably, as the next
 * tick brings new ones, while vanished zombies are told once and reliably. IDs are kept on the
 * objects themselves, so a thing has the same one from tick to tick. Release gives the hero back.
 */
#include "game/twodevice/ServerSync.h"

#include "engine/input/InputSystem.h"
#include "game/enemies/ZombieScr.h"
#include "game/heroes/HeroScr.h"
#include "game/shell/GeneralScr.h"
#include "game/toolkit/UniScrs.h"
#include "game/twodevice/IDScr.h"
#include "game/waves/GameManagerScr.h"

#include <algorithm>
#include <string_view>

namespace holdout {

namespace {
// The client's hero.
constexpr int kRemoteSlot = 2;
// A stick not heard of for this long is let go, so a hero does not walk on into the zombies.
constexpr double kStaleInput = 0.5;

uint16_t Clamp16(float v) {
    // The clamp must come before the cast, as converting a float outside the target's range is
    // undefined in C++.
    return static_cast<uint16_t>(std::clamp(v, 0.0f, 65535.0f));
}

uint8_t Clamp8(int v) {
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}
} // namespace

// The template lists are held by pointer, so they must outlive this object. A rate below 1 counts
// as 1, which also rules out a division by zero; a rate of 20 gives an interval of 0.05 seconds.
ServerSync::ServerSync(engine::World& world, GeneralScr& general, Templates templates, Sender send,
                       float stateRate)
    : world_(world), general_(general), templates_(templates), send_(std::move(send)),
      stateInterval_(1.0f / std::max(stateRate, 1.0f)) {}

uint16_t ServerSync::IdOf(engine::GameObject& object, GeneralScr& general) {
    auto* id = object.GetComponent<IDScr>();
    if (!id) id = object.AddComponent<IDScr>();
    // An ID of 0 means that none has been given yet.
    if (id->ID == 0) id->ID = general.GetID();
    return id->ID;
}

int ServerSync::KindOf(const engine::GameObject& object,
                       const std::vector<engine::Ref<engine::GameObject>>& templates) {
    std::string_view name = object.name();
    // An object named "Box(Clone)" is matched as "Box". The first template of that name wins, and
    // -1 stands for no match.
    if (size_t clone = name.find("(Clone)"); clone != std::string_view::npos) name = name.substr(0, clone);
    for (size_t k = 0; k < templates.size(); ++k)
        if (templates[k] && templates[k]->name() == name) return static_cast<int>(k);
    return -1;
}

HeroScr* ServerSync::Hero(int slot) const {
    engine::GameObject* hero = world_.Find("Hero" + std::to_string(slot) + "Obj");
    return hero ? hero->GetComponent<HeroScr>() : nullptr;
}

void ServerSync::Take(const net::InputMsg& input) {
    // The client's counters may already stand above 0, so the first ones heard become the
    // baseline: a first packet with builds at 5 triggers nothing, and a following one with 7
    // triggers two presses.
    if (!heardInput_) {
        // The first presses counted are those made from now on.
        builds_ = input.builds;
        cancels_ = input.cancels;
        heardInput_ = true;
    }
    input_ = input;
    inputAt_ = world_.time().time;
}

void ServerSync::Frame() {
    SteerRemoteHero();
    CountShots();
    // Steering and shot counting run on each call, the rest once per interval. The tiny term
    // absorbs rounding in the clock, so a state that is due is not put off by a frame.
    if (world_.time().time + 1e-9 < nextState_) return;
    // Counting from now, not from the missed due time, avoids a burst of states after a long
    // frame.
    nextState_ = world_.time().time + stateInterval_;
    // The state first: it finds the zombies gone since the last tick, which then fall at once.
    for (auto& packet : StatePackets()) send_(packet, engine::Delivery::Unreliable);
    for (auto& packet : GonePackets()) send_(packet, engine::Delivery::Reliable);
}

// The client's player takes hero 2 over from its partner logic (or from a player 2 here) and steers
// it with player 2's stick.
void ServerSync::SteerRemoteHero() {
    HeroScr* hero = Hero(kRemoteSlot);
    if (!hero) return;
    // isBot is saved once per hero object, before it is cleared below. Saving it on each frame
    // would overwrite it with false and lose what Release has to restore.
    if (steered_.get() != &hero->gameObject()) {
        steered_ = &hero->gameObject();
        steeredWasBot_ = hero->isBot;
    }
    hero->isBot = false;
    // A negative inputAt_ means that no input has been heard; the stick is then centred, as it is
    // for stale input.
    const bool fresh = inputAt_ >= 0 && world_.time().time - inputAt_ < kStaleInput;
    const engine::Vec2 stick = fresh ? engine::Vec2{input_.x, input_.y} : engine::Vec2{0, 0};
    world_.RequireSystem<engine::InputSystem>().SetVirtualStick(kRemoteSlot, stick);
    // Each pass uses up one press, even while the hero carries no preview, so presses do not pile
    // up and confirm a later one. With builds_ at 3 and the input at 5, it runs twice.
    for (; builds_ != input_.builds; ++builds_)
        if (hero->CarriesPreview()) hero->ConstructOk();
    for (; cancels_ != input_.cancels; ++cancels_)
        if (hero->CarriesPreview()) hero->ConstructCancel();
}

// Undoes the takeover: the stick is centred so the last direction does not linger, and isBot
// returns to its saved value. The joystick object is hidden if the hero is a bot again.
void ServerSync::Release() {
    world_.RequireSystem<engine::InputSystem>().SetVirtualStick(kRemoteSlot, {0, 0});
    HeroScr* hero = steered_ ? steered_->GetComponent<HeroScr>() : nullptr;
    if (!hero) return;
    hero->isBot = steeredWasBot_;
    if (hero->isBot && hero->JoyStickObj) hero->JoyStickObj->SetActive(false);
}

// A shot starts the weapon's animation and sets isShooting; each start is one shot to tell of.
void ServerSync::CountShots() {
    for (size_t k = 0; k < net::kHeroCount; ++k) {
        HeroScr* hero = Hero(static_cast<int>(k) + 1);
        const bool shooting = hero && hero->isShooting;
        // Only the change from idle to shooting counts: frames of no, yes, yes, no, yes make two
        // shots. Checking at the state rate instead would miss a shot that starts and ends between
        // two states.
        if (shooting && !wasShooting_[k]) ++shots_[k];
        wasShooting_[k] = shooting;
    }
}

net::WorldMsg ServerSync::CollectWorld() const {
    net::WorldMsg m;
    m.tick = tick_;
    // Without a manager the wave fields stay 0 and the result None.
    if (engine::GameObject* manager = world_.Find("GameManager"))
        if (auto* waves = manager->GetComponent<GameManagerScr>()) {
            m.wave = Clamp8(waves->CurrentWave);
            m.waves = Clamp8(waves->MaxWaves);
            m.zombies = Clamp16(static_cast<float>(waves->SumZombies));
            m.zombiesMax = Clamp16(static_cast<float>(waves->MaxSumZombies));
            m.kills = Clamp16(static_cast<float>(waves->KilledZombies));
            m.timeToWave = Clamp8(waves->TimeToWave);
            m.result = waves->isWin ? net::Result::Won : waves->isDef ? net::Result::Lost : net::Result::None;
        }
    // Negative money is held at 0, since converting it to an unsigned type is undefined. Fractions
    // are cut, so 12.9 is sent as 12.
    m.money = static_cast<uint32_t>(std::max(general_.Money, 0.0f));
    m.money2 = static_cast<uint32_t>(std::max(general_.Money2, 0.0f));
    for (int slot = 1; slot <= static_cast<int>(net::kHeroCount); ++slot) {
        HeroScr* hero = Hero(slot);
        // The list ends at the first missing hero, so it has no gaps and entry i is slot i + 1.
        if (!hero) break;
        net::HeroState h;
        const engine::Vec3 at = hero->transform().position();
        h.x = at.x;
        h.y = at.y;
        h.right = hero->IsRight;
        h.dead = hero->isDie;
        h.hit = hero->isMig;
        h.hp = Clamp16(static_cast<float>(hero->Hp));
        h.maxHp = Clamp16(static_cast<float>(hero->MaxHp));
        // Heroes 2 to 4 wear the controller's looks in slot order.
        h.look =
            slot >= 2 && static_cast<size_t>(slot - 1) <= general_.HeroScins.size() ? Clamp8(slot - 1) : 0;
        // The reader refuses a whole world packet over a weapon of 0, so the value is raised to at
        // least 1.
        h.weapon = Clamp8(std::clamp(hero->Weapon, 1, HeroScr::kWeaponCount));
        h.shots = shots_[static_cast<size_t>(slot - 1)];
        // Spells and weapon levels come from the controller, so each hero is sent the same ones.
        for (size_t s = 0; s < net::kSpellCount; ++s) h.spells[s] = general_.HasSpell(static_cast<int>(s));
        for (size_t w = 0; w < net::kWeaponCount; ++w)
            h.weaponLevels[w] =
                w < general_.WeaponsLevelsArray.size() ? Clamp8(general_.WeaponsLevelsArray[w]) : 0;
        m.heroes.push_back(h);
    }
    m.boxes = CollectThings("DropBoxes", templates_.boxes);
    m.items = CollectThings("Items", templates_.items);
    return m;
}

std::vector<net::ThingState>
ServerSync::CollectThings(const char* tag,
                          const std::vector<engine::Ref<engine::GameObject>>* templates) const {
    std::vector<net::ThingState> things;
    if (!templates) return things;
    for (engine::GameObject* thing : world_.FindGameObjectsWithTag(tag)) {
        const int kind = KindOf(*thing, *templates);
        // This comes before IdOf, so a thing that is left out uses up no ID.
        if (kind < 0 || thing->destroyQueued()) continue;
        const engine::Vec3 at = thing->transform().position();
        things.push_back({IdOf(*thing, general_), static_cast<uint8_t>(kind), at.x, at.y});
    }
    return things;
}

std::vector<net::ZombieState> ServerSync::CollectZombies() {
    std::vector<net::ZombieState> zombies;
    std::unordered_set<uint16_t> shown;
    for (const auto& node : general_.FindedZombies) {
        if (!node) continue;
        engine::GameObject& object = node->gameObject();
        auto* zombie = object.GetComponent<ZombieScr>();
        // A zombie queued for destruction is skipped even while it is still listed, so it counts
        // as gone from this tick on.
        if (!zombie || object.destroyQueued()) continue;
        net::ZombieState z;
        z.id = IdOf(object, general_);
        z.type = zombie->TypeZombie;
        z.skin = Clamp8(zombie->ScinIndex);
        const engine::Vec3 at = node->position();
        z.x = at.x;
        z.y = at.y;
        const engine::Ref<engine::GameObject> self(&object);
        z.flip = UniScrs::GetAnimFlipX(self);
        z.hit = zombie->isMig;
        const std::string& anim = UniScrs::GetAnimName(self);
        // The empty name is tested first, as it would otherwise equal an animation field that is
        // empty too.
        z.act = anim.empty()                 ? net::Act::Walk
                : anim == zombie->AttackAnim ? net::Act::Attack
                : anim == zombie->SpellAnim  ? net::Act::Spell
                : anim == zombie->ShootAnim  ? net::Act::Hurt
                                             : net::Act::Walk;
        zombies.push_back(z);
        shown.insert(z.id);
    }
    // An ID shown last tick and missing now is gone: {4, 5, 6} followed by {4, 6} adds 5. shown_
    // must be replaced after this comparison.
    for (uint16_t id : shown_)
        if (!shown.contains(id)) gone_.push_back(id);
    shown_ = std::move(shown);
    return zombies;
}

std::vector<std::vector<uint8_t>> ServerSync::StatePackets() {
    // Raised before collecting, so the world packet and the zombie packets of one round share a
    // tick.
    ++tick_;
    std::vector<std::vector<uint8_t>> packets;
    packets.push_back(net::Write(CollectWorld()));
    const std::vector<net::ZombieState> zombies = CollectZombies();
    // 200 zombies go out as 96, 96 and 8; with none, no zombie packet is made.
    for (size_t from = 0; from < zombies.size(); from += net::kZombiesPerPacket) {
        net::ZombiesMsg slice{tick_, {}};
        const size_t to = std::min(zombies.size(), from + net::kZombiesPerPacket);
        slice.zombies.assign(zombies.begin() + static_cast<std::ptrdiff_t>(from),
                             zombies.begin() + static_cast<std::ptrdiff_t>(to));
        packets.push_back(net::Write(slice));
    }
    return packets;
}

std::vector<std::vector<uint8_t>> ServerSync::GonePackets() {
    std::vector<std::vector<uint8_t>> packets;
    for (size_t from = 0; from < gone_.size(); from += net::kMostGone) {
        const size_t to = std::min(gone_.size(), from + net::kMostGone);
        packets.push_back(net::Write(net::ZombiesGoneMsg{{gone_.begin() + static_cast<std::ptrdiff_t>(from),
                                                          gone_.begin() + static_cast<std::ptrdiff_t>(to)}}));
    }
    // Emptied so that the next round does not tell the same IDs again.
    gone_.clear();
    return packets;
}

} // namespace holdout

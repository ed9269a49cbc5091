#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/platform/net/Transport.h"
#include "game/twodevice/NetMessages.h"

#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace holdout {

class GeneralScr;

// What the client of a two-device game does in a level: it shows the server's heroes, zombies,
// drop boxes and placed items by replicas placed where the packets say, and sends its player's
// stick and presses.
class ClientSync {
public:
    using Sender = std::function<void(const std::vector<uint8_t>&, engine::Delivery)>;
    struct Templates {
        const std::vector<engine::Ref<engine::GameObject>>* boxes = nullptr;
        const std::vector<engine::Ref<engine::GameObject>>* items = nullptr;
    };

    ClientSync(engine::World& world, GeneralScr& general, Templates templates, Sender send, float inputRate);

    void Apply(const net::WorldMsg& m);
    void Apply(const net::ZombiesMsg& m);
    void Apply(const net::ZombiesGoneMsg& m);
    // The level's result as the server has it; the first one given holds.
    void Decide(net::Result result);
    // Every frame of a level: input goes out, and replicas nobody has spoken of for long go.
    void Frame();

    // The result the server last gave, None while the level runs.
    net::Result result() const { return result_; }
    size_t zombieCount() const { return zombies_.size(); }

private:
    struct Shown {
        engine::Ref<engine::GameObject> object;
        uint16_t tick = 0;
        double seen = 0;
    };
    struct Thing {
        engine::Ref<engine::GameObject> object;
        uint8_t kind = 0;
    };

    void ApplyHero(int slot, const net::HeroState& h);
    void ApplyZombie(const net::ZombieState& z, uint16_t tick);
    engine::GameObject* CreateZombie(const net::ZombieState& z);
    void ApplyThings(const std::vector<net::ThingState>& states, std::unordered_map<uint16_t, Thing>& shown,
                     const std::vector<engine::Ref<engine::GameObject>>* templates);
    void SendInput();

    engine::World& world_;
    GeneralScr& general_;
    Templates templates_;
    Sender send_;
    float inputInterval_;
    double nextInput_ = 0;
    uint8_t builds_ = 0, cancels_ = 0;

    bool heardWorld_ = false;
    uint16_t worldTick_ = 0;
    net::Result result_ = net::Result::None;
    std::array<uint8_t, net::kHeroCount> shots_{};
    std::array<bool, net::kHeroCount> heardHero_{};
    std::array<uint8_t, net::kHeroCount> weapons_{};
    std::array<bool, net::kHeroCount> hit_{};
    std::unordered_map<uint16_t, Shown> zombies_;
    std::unordered_set<uint16_t> gone_;
    std::unordered_map<uint16_t, Thing> boxes_, items_;
};

// Whether `tick` came after `last` (ticks count round in 16 bits).
bool NewerTick(uint16_t tick, uint16_t last);

} // namespace holdout

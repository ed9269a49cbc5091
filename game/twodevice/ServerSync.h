#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/platform/net/Transport.h"
#include "game/twodevice/NetMessages.h"

#include <array>
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

namespace holdout {

class GeneralScr;
class HeroScr;

// What the server of a two-device game does in a level: its hero 2 goes where the client's stick
// says, and a steady stream of state packets tells the client what to show.
class ServerSync {
public:
    using Sender = std::function<void(const std::vector<uint8_t>&, engine::Delivery)>;
    // The templates the client shows drop boxes and placed items by, in kind order.
    struct Templates {
        const std::vector<engine::Ref<engine::GameObject>>* boxes = nullptr;
        const std::vector<engine::Ref<engine::GameObject>>* items = nullptr;
    };

    ServerSync(engine::World& world, GeneralScr& general, Templates templates, Sender send, float stateRate);

    void Take(const net::InputMsg& input);
    // Every frame of a level while the client is there.
    void Frame();
    // The client has gone: hero 2 is steered as it was before it came.
    void Release();

    // This tick's state, as sent: the world packet, then the zombies in slices.
    std::vector<std::vector<uint8_t>> StatePackets();
    // The zombies gone since the last call, as reliable packets.
    std::vector<std::vector<uint8_t>> GonePackets();

    // The network identity of a level object, given it the first time it is asked for.
    static uint16_t IdOf(engine::GameObject& object, GeneralScr& general);
    // The kind of `object` among `templates` (by the name it was made from), or -1.
    static int KindOf(const engine::GameObject& object,
                      const std::vector<engine::Ref<engine::GameObject>>& templates);

private:
    HeroScr* Hero(int slot) const;
    void SteerRemoteHero();
    void CountShots();
    net::WorldMsg CollectWorld() const;
    std::vector<net::ZombieState> CollectZombies();
    std::vector<net::ThingState>
    CollectThings(const char* tag, const std::vector<engine::Ref<engine::GameObject>>* templates) const;

    engine::World& world_;
    GeneralScr& general_;
    Templates templates_;
    Sender send_;
    float stateInterval_;
    double nextState_ = 0;
    uint16_t tick_ = 0;

    net::InputMsg input_;
    double inputAt_ = -1;
    bool heardInput_ = false;
    uint8_t builds_ = 0, cancels_ = 0;
    engine::Ref<engine::GameObject> steered_;
    bool steeredWasBot_ = false;

    std::array<bool, net::kHeroCount> wasShooting_{};
    std::array<uint8_t, net::kHeroCount> shots_{};
    std::unordered_set<uint16_t> shown_;
    std::vector<uint16_t> gone_;
};

} // namespace holdout

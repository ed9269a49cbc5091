// Two-device play with 500 zombies on the first level. The server's side runs 10 s of the level
// in server mode and counts what it sends its client (each packet with the 44 bytes of ENet, UDP
// and IPv4 headers it travels in: ENet's 4-byte header and 4-byte CRC, an 8-byte command, 28 bytes
// of UDP and IP). The client's side then reads and applies those ticks on a client's level, each
// tick being the world packet and the zombies' slices; the first tick, which creates the
// replicas, is left out.
#include "../Measure.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/SceneFiles.h"
#include "engine/data/TemplateStore.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/RenderSystem.h"
#include "game/enemies/ZombieScr.h"
#include "game/heroes/HeroScr.h"
#include "game/shell/GeneralScr.h"
#include "game/twodevice/ClientSync.h"
#include "game/twodevice/NetGameScr.h"
#include "game/twodevice/NetMessages.h"
#include "game/twodevice/ServerSync.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kZombies = 500;
constexpr float kSeconds = 10;
constexpr float kStateRate = 20;
constexpr size_t kHeadersPerPacket = 4 + 4 + 8 + 28;
constexpr float kTough = 1e9f;
const char* const kZombieKinds[] = {"ZombieWalker", "ZombieRunner", "ZombieBig"};

using Tick = std::vector<std::vector<uint8_t>>;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_net: %s\n", what.c_str());
    std::exit(1);
}

// Level 1 prepared by the menu's controller in the given mode, its wave manager removed so that
// it neither adds zombies nor ends the level.
class Level {
public:
    explicit Level(bool server) {
        world.SetSceneBuilder(&scenes_);
        world.RequireSystem<engine::RenderSystem>().SetDrawing(false);
        world.SetSceneList(engine::SceneFiles::ReadSceneList());
        if (auto error = world.LoadSceneNow("Main_level")) Fail(*error);
        world.Frame(0);
        general().isMultiplayer = true;
        general().isServer = server;
        if (auto error = world.LoadSceneNow("Game_level1")) Fail(*error);
        world.Frame(kFrame);
        if (engine::GameObject* manager = world.Find("GameManager")) world.Destroy(manager);
        world.Frame(kFrame);
    }
    holdout::GeneralScr& general() { return *holdout::GlobalController(world); }
    holdout::NetGameScr& net() { return *world.Find("GBtObj")->GetComponent<holdout::NetGameScr>(); }

    engine::World world;

private:
    engine::SceneFiles scenes_;
};

// The server's ticks over kSeconds and the bytes per second they cost.
Tick::size_type ServerTicks(std::vector<Tick>& ticks, double& bytesPerSecond) {
    Level level(true);
    engine::World& world = level.world;
    for (int i = 0; i < kZombies; ++i) {
        const float x =
            i % 2 ? world.random().Range(-1100.0f, 300.0f) : world.random().Range(1100.0f, 3000.0f);
        engine::GameObject* zombie = world.Instantiate(engine::TemplateStore::Get().Load(kZombieKinds[i % 3]),
                                                       {x, world.random().Range(-345.0f, -105.0f), 0}, 0);
        if (auto* scr = zombie->GetComponent<holdout::ZombieScr>()) scr->MaxHp = kTough;
    }
    world.Frame(kFrame);
    size_t bytes = 0;
    Tick tick;
    holdout::ServerSync sync(
        world, level.general(),
        holdout::ServerSync::Templates{&level.net().BoxTemplates, &level.net().ItemTemplates},
        [&](const std::vector<uint8_t>& packet, engine::Delivery) {
            bytes += packet.size() + kHeadersPerPacket;
            tick.push_back(packet);
        },
        kStateRate);
    const int frames = static_cast<int>(kSeconds / kFrame);
    for (int f = 0; f < frames; ++f) {
        for (engine::GameObject* hero : world.FindGameObjectsWithTag("Heroes"))
            if (auto* scr = hero->GetComponent<holdout::HeroScr>()) scr->Hp = scr->MaxHp = kTough;
        sync.Frame();
        if (!tick.empty()) ticks.push_back(std::move(tick));
        tick.clear();
        world.Frame(kFrame);
    }
    bytesPerSecond = static_cast<double>(bytes) / kSeconds;
    return ticks.empty() ? 0 : ticks.back().size();
}

double ApplyMicros(const std::vector<Tick>& ticks) {
    Level level(false);
    engine::World& world = level.world;
    holdout::ClientSync sync(
        world, level.general(),
        holdout::ClientSync::Templates{&level.net().BoxTemplates, &level.net().ItemTemplates},
        [](const std::vector<uint8_t>&, engine::Delivery) {}, 30);
    auto apply = [&](const Tick& tick) {
        for (const auto& packet : tick) {
            const auto message = holdout::net::Read(packet);
            if (!message) Fail("a packet of the server's did not read");
            if (const auto* w = std::get_if<holdout::net::WorldMsg>(&*message)) sync.Apply(*w);
            if (const auto* z = std::get_if<holdout::net::ZombiesMsg>(&*message)) sync.Apply(*z);
        }
    };
    apply(ticks.front());
    if (sync.zombieCount() < kZombies)
        Fail("the client shows " + std::to_string(sync.zombieCount()) + " zombies");
    std::vector<double> samples;
    for (size_t k = 1; k < ticks.size(); ++k) {
        samples.push_back(bench::Micros([&] { apply(ticks[k]); }));
        for (int f = 0; f < 3; ++f) world.Frame(kFrame);
    }
    return bench::Median(std::move(samples));
}

} // namespace

int main() {
    engine::Log::SetQuiet(true);
    engine::PhysicsSettings::Get().LoadFromData();
    std::vector<Tick> ticks;
    double bytesPerSecond = 0;
    const auto packetsPerTick = ServerTicks(ticks, bytesPerSecond);
    if (ticks.size() < 10) Fail("the server sent " + std::to_string(ticks.size()) + " ticks");
    bench::Print("net.bytes_per_s_500", bytesPerSecond);
    bench::Print("net.kib_per_s_500", bytesPerSecond / 1024);
    bench::Print("net.packets_per_tick_500", static_cast<double>(packetsPerTick));
    bench::Print("net.apply_us_500", ApplyMicros(ticks));
    return 0;
}

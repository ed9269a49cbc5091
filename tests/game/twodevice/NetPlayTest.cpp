// Two-device play on one side at a time: the packaged menu and level 1 over a transport the test
// drives, the other device's packets written by the test.
#include "engine/data/StateDump.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/net/TransportSystem.h"
#include "engine/ui/Image.h"
#include "game/heroes/HeroScr.h"
#include "game/heroes/HpInObjectScr.h"
#include "game/heroes/HpRectangleScr.h"
#include "game/twodevice/GBtScr.h"
#include "game/twodevice/HeroBScr.h"
#include "game/twodevice/NetGameScr.h"
#include "game/twodevice/NetMessages.h"
#include "game/twodevice/ZombieBScr.h"
#include "game/waves/GameManagerScr.h"
#include "tests/game/twodevice/FakeTransport.h"
#include "tests/support/GameWorld.h"

#include <random>

namespace test {
namespace {

using namespace holdout;

// Runs one side of a two-device game. Connection events enter through the fake transport's
// listener, while packets go straight to the link object as bytes. Either way a test then runs
// frames and looks at the scene, the controller or the packets sent.
class NetPlay : public GameWorld {
protected:
    NetPlay() : GameWorld("netplay") {}
    void SetUp() override {
        UseData({});
        engine::PhysicsSettings::Get().LoadFromData();
        world = std::make_unique<engine::World>();
        world->SetSceneBuilder(&scenes);
        world->SetSceneList(engine::SceneFiles::ReadSceneList());
        auto owned = std::make_unique<FakeTransport>();
        // The raw pointer is taken before ownership moves to the world's transport system. It is
        // valid as long as that world lives, and a second SetUp replaces both together.
        transport = owned.get();
        world->RequireSystem<engine::TransportSystem>().SetTransport(std::move(owned));
        auto error = world->LoadSceneNow("Main_level");
        ASSERT_FALSE(error) << *error;
        Frames(2);
    }
    // Looked up afresh at each call, in the menu as well as in a level, so no reference is kept
    // across a scene change. The object must exist, since the result of Find is not checked.
    GBtScr& link() { return *world->Find("GBtObj")->GetComponent<GBtScr>(); }
    NetGameScr& net() { return *world->Find("GBtObj")->GetComponent<NetGameScr>(); }
    void Connected() {
        transport->Report([](engine::TransportListener& l) { l.Connected("other"); });
        Frames(2);
    }
    // This copy hosts; the other has joined and the host has started level 1.
    void HostLevel() {
        // The role is chosen before the connection is reported and the level is loaded last, so
        // the level starts with the partner already there. The 120 frames are two seconds of play.
        link().GBt_ServerCreate();
        Connected();
        world->LoadScene("Game_level1");
        Frames(120);
    }
    // This copy has joined; the host has started level 1.
    void JoinLevel() {
        // No scene is loaded by hand on this side: the level message has to bring the client
        // there, and three frames are enough for it.
        link().ConnectToDevice("host", "127.0.0.1:27960");
        Connected();
        Receive(net::LevelMsg{0, "Game_level1"});
        Frames(3);
    }
    // Goes through Write, so a test message takes the same road from bytes to effect as one from
    // the other device.
    void Receive(const net::Message& m) { Receive(net::Write(m)); }
    void Receive(const std::vector<uint8_t>& packet) {
        // Built from a range and not from a C string, so zero bytes inside a packet are kept.
        link().GBt_OnMessage(std::string(packet.begin(), packet.end()));
    }
    std::string Scene() { return world->activeScene().name; }
    HeroScr* Hero(int slot) {
        engine::GameObject* hero = world->Find("Hero" + std::to_string(slot) + "Obj");
        return hero ? hero->GetComponent<HeroScr>() : nullptr;
    }
    // The world's state without the receive buffers and the counts of packets refused.
    engine::Json State() {
        // Noise does raise the packet counters and touch the receive buffers, so these are taken
        // out before two states are compared. The counters get a check of their own.
        engine::Json state = engine::StateDump::Capture(*world);
        Strip(state);
        return state;
    }
    static void Strip(engine::Json& j) {
        if (j.is_object()) {
            // Keys go before the walk over the children, so nothing is erased from an object while
            // it is being iterated. An absent key is simply skipped.
            for (const char* key : {"Buffer", "GetMessArray", "DroppedPackets", "BadPackets"}) j.erase(key);
            for (auto& [key, value] : j.items()) Strip(value);
        } else if (j.is_array()) {
            for (auto& value : j) Strip(value);
        }
    }
    // 100,000 packets of random bytes, some longer than the receive buffer; each is refused.
    void ThrowNoise() {
        std::mt19937 random(3);
        for (int i = 0; i < 100000; ++i) {
            std::vector<uint8_t> packet(random() % 1200);
            for (uint8_t& b : packet) b = static_cast<uint8_t>(random());
            // No frame runs between packets. The world's clock and its zombies stand still, so a
            // difference in the state can only come from a packet.
            Receive(packet);
        }
    }

    FakeTransport* transport = nullptr;
};

TEST_F(NetPlay, TheClientsStickSteersHeroTwoUntilTheClientGoes) {
    HostLevel();
    ASSERT_EQ(Scene(), "Game_level1");
    ASSERT_TRUE(controller().isMultiplayer && controller().isServer);
    HeroScr* second = Hero(2);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->isBot) << "the client's player has it";
    // Taken before the first input, because the distance covered is what counts: 30 frames, half a
    // second, of full stick must carry the hero more than 20 units to the right.
    const float x = second->transform().position().x;
    for (int i = 0; i < 30; ++i) {
        Receive(net::InputMsg{1, 0, 0, 0});
        Frames(1);
    }
    EXPECT_GT(second->transform().position().x, x + 20);
    EXPECT_FALSE(transport->sent.empty()) << "the state goes out";
    // The front of the list is the oldest packet sent since the transport was made.
    const auto first = net::Read(transport->sent.front());
    ASSERT_TRUE(first);
    EXPECT_TRUE(std::holds_alternative<net::LevelMsg>(*first)) << "the level to follow comes first";

    transport->Report([](engine::TransportListener& l) { l.Disconnected("other"); });
    Frames(2);
    EXPECT_TRUE(second->isBot) << "its partner logic takes it back";
    EXPECT_FALSE(controller().isMultiplayer);
}

TEST_F(NetPlay, TheClientShowsWhatTheServerSaysAndSharesItsVictory) {
    JoinLevel();
    ASSERT_EQ(Scene(), "Game_level1");
    ASSERT_TRUE(controller().isMultiplayer && !controller().isServer);
    ASSERT_TRUE(world->Find("Hero2Obj")->GetComponent<HeroBScr>()) << "heroes are replicas";

    net::WorldMsg state;
    state.tick = 1;
    state.wave = 2;
    state.waves = 8;
    state.kills = 60;
    state.money = 250;
    // Slots count from 1 and the list from 0, so heroes[1] drives Hero2Obj.
    state.heroes.resize(4);
    state.heroes[1].x = 400;
    state.heroes[1].y = -200;
    state.heroes[1].hp = state.heroes[1].maxHp = 100;
    Receive(state);
    Receive(net::ZombiesMsg{1, {{7, 1, 0, 900, -250, true, false, net::Act::Walk}}});
    Frames(2);
    auto& waves = *world->Find("GameManager")->GetComponent<GameManagerScr>();
    EXPECT_EQ(waves.CurrentWave, 2);
    EXPECT_EQ(controller().Money, 250);
    EXPECT_EQ(world->Find("Hero2Obj")->GetComponent<HeroBScr>()->target.x, 400);
    // A wounded hero's bar shows over its replica.
    state.tick = 2;
    state.heroes[1].hp = 60;
    Receive(state);
    Frames(2);
    auto* bar = world->Find("Hero2Obj")->GetComponent<HpInObjectScr>();
    ASSERT_TRUE(bar && bar->HpRect);
    EXPECT_EQ(bar->HpRect->Hp, 60);
    EXPECT_EQ(bar->HpRect->MaxHp, 100);
    EXPECT_TRUE(bar->HpRect->gameObject().GetComponent<engine::Image>()->enabled());
    auto zombies = world->FindObjectsOfType<ZombieBScr>();
    ASSERT_EQ(zombies.size(), 1u);
    EXPECT_EQ(zombies[0]->transform().position().x, 900);

    // The list names zombies by id; 7 is the id given in the packet above.
    Receive(net::ZombiesGoneMsg{{7}});
    Frames(1);
    EXPECT_TRUE(world->FindObjectsOfType<ZombieBScr>().empty()) << "it fell";
    // This packet carries a higher tick than the first one, so its tick alone would not rule it
    // out. It is the id 7, already reported gone, that must stay gone.
    Receive(net::ZombiesMsg{2, {{7, 1, 0, 900, -250, true, false, net::Act::Walk}}});
    Frames(1);
    EXPECT_TRUE(world->FindObjectsOfType<ZombieBScr>().empty()) << "a late packet does not raise it again";

    const int before = controller().Almazes;
    Receive(net::EndMsg{net::EndReason::Won});
    Frames(1);
    EXPECT_TRUE(waves.isWin);
    // The 60 kills of the last world packet give 60 / 30 = 2, and the victory adds 100, so the
    // client gains 102.
    EXPECT_EQ(controller().Almazes, before + 60 / 30 + 100) << "paid as the server pays its own player";
    EXPECT_EQ(net().LastEnd, "victory");
    // Six seconds at 60 frames each, time enough for the level to close by itself.
    Frames(6 * 60);
    EXPECT_EQ(Scene(), "Main_level") << "back at the menu once the level is over";
}

TEST_F(NetPlay, TheClientGoesBackToTheMenuWhenTheHostGoes) {
    JoinLevel();
    transport->Report([](engine::TransportListener& l) { l.Disconnected("host"); });
    Frames(3);
    EXPECT_EQ(Scene(), "Main_level");
    EXPECT_EQ(net().LastEnd, "host gone");
    EXPECT_FALSE(controller().isMultiplayer);
    EXPECT_TRUE(world->Find("WindowNetMessageObj(Clone)")) << "a message says why";
}

TEST_F(NetPlay, ALevelThisGameDoesNotHaveIsNotFollowed) {
    link().ConnectToDevice("host", "127.0.0.1:27960");
    Connected();
    Receive(net::LevelMsg{0, "Secret_Game_level"});
    Frames(3);
    EXPECT_EQ(Scene(), "Main_level");
    // The packet is well sealed and the name looks like a level's, yet it is counted as bad and
    // the menu stays.
    EXPECT_EQ(net().BadPackets, 1);
}

TEST_F(NetPlay, RandomPacketsAtEitherSideChangeNothing) {
    for (bool hosting : {true, false}) {
        SCOPED_TRACE(hosting ? "server" : "client");
        // The test framework has already run SetUp once. Running it again gives each side a new
        // world, with counters from zero and nothing left of the other side's game.
        SetUp();
        if (hosting) {
            HostLevel();
        } else {
            JoinLevel();
            // Gives the client heroes and a zombie first, so that there is something the noise
            // could move or remove.
            net::WorldMsg state;
            state.tick = 1;
            state.heroes.resize(4);
            Receive(state);
            Receive(net::ZombiesMsg{1, {{7, 1, 0, 900, -250, true, false, net::Act::Walk}}});
            Frames(2);
        }
        const engine::Json before = State();
        ThrowNoise();
        EXPECT_EQ(State(), before);
        // The link counts the packets it drops and the game script those it cannot accept. The sum
        // shows that each packet was refused exactly once, by one or the other.
        EXPECT_EQ(net().BadPackets + link().DroppedPackets, 100000);
    }
}

} // namespace
} // namespace test

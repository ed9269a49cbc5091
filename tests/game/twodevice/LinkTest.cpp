/*
 * Runs the device list scene over a fake transport to check searching, pairing, hosting and packet
 * delivery. A test queues an event with Report, runs frames so that the poll delivers it, and then
 * looks at the link object, the scene or the transport's recorded calls. The transport has to be
 * in place before the scene loads, because the search button starts searching as it appears.
 */
#include "engine/core/Reflection.h"
#include "engine/platform/net/TransportSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/ini_get.h"
#include "game/twodevice/DeviceBt.h"
#include "game/twodevice/GBtScr.h"
#include "game/twodevice/RefreshBtScr.h"
#include "tests/game/twodevice/FakeTransport.h"
#include "tests/support/GameWorld.h"

namespace test {
namespace {

// The device list of the fixtures (tests/fixtures/twodevice "DeviceList": the controller, "GBtObj"
// with a receive buffer of 8 bytes, the search button, its indicator "RefreshObj" (off), the
// waiting screen with the host's help and address labels, and one device entry) over a transport the
// test drives.
class Link : public GameWorld {
protected:
    Link() : GameWorld("link") {}
    void SetUp() override {
        UseData({HOLDOUT_SOURCE_DIR "/tests/fixtures/twodevice"});
        world = std::make_unique<engine::World>();
        world->SetSceneBuilder(&scenes);
        auto owned = std::make_unique<FakeTransport>();
        // The system takes ownership in the next step, so a plain pointer is kept for the tests to
        // drive. It is valid as long as the system holds that transport.
        transport = owned.get();
        world->RequireSystem<engine::TransportSystem>().SetTransport(std::move(owned));
        auto error = world->LoadSceneNow("DeviceList");
        // Without the scene the later lookups would dereference null, so setup stops here.
        ASSERT_FALSE(error) << *error;
        Frames(1);
    }
    holdout::GBtScr& link() { return *world->Find("GBtObj")->GetComponent<holdout::GBtScr>(); }
    // Looks the button up at each call, so it works only while the current scene contains
    // "RefreshBt".
    holdout::RefreshBtScr& search() {
        return *world->Find("RefreshBt")->GetComponent<holdout::RefreshBtScr>();
    }
    bool Searching() { return world->Find("RefreshObj")->GetComponent<engine::Image>()->enabled(); }

    FakeTransport* transport = nullptr;
};

TEST_F(Link, TheSearchButtonStartsOneSearchAndItsIndicatorStaysOn) {
    EXPECT_EQ(transport->Count("Find"), 1) << "the button searches as it appears";
    EXPECT_TRUE(Searching());
    search().ButtonClick();
    search().ButtonClick();
    Frames(5);
    // Two clicks during a running search add no request: the count stays at the one made on
    // appearing.
    EXPECT_EQ(transport->Count("Find"), 1);
    EXPECT_TRUE(Searching());
}

TEST_F(Link, AFailedPairingClosesOneConnectingWindowAFrame) {
    // Three clicks open three connecting windows, tagged "Loader", so that their closing can be
    // watched one by one.
    for (int i = 0; i < 3; ++i) search().DeviceClicked();
    world->Find("Device1")->GetComponent<holdout::DeviceBt>()->ConnectToDevice();
    EXPECT_EQ(transport->calls.back(), "Connect Den's game at 192.168.1.7:27960");
    Frames(1);
    ASSERT_EQ(world->CountWithTag("Loader"), 3u);
    transport->Report([](engine::TransportListener& l) { l.ConnectFailed("Den's game"); });
    // One window closes in each frame: 3 go to 2, 1 and 0. The fourth pass shows that a further
    // frame with none left is harmless and that the failure flag stays set.
    for (size_t left : {2u, 1u, 0u, 0u}) {
        Frames(1);
        EXPECT_TRUE(link().isPairFailed);
        EXPECT_EQ(world->CountWithTag("Loader"), left);
    }
    EXPECT_EQ(world->activeScene().name, "DeviceList");
}

TEST_F(Link, OnceConnectedTheWaitingScreenGoesToLevelSelection) {
    transport->Report([](engine::TransportListener& l) { l.Connected("Den's game"); });
    // The poll delivers the connection, and the waiting screen then has to react and change the
    // scene, hence more than one frame.
    Frames(2);
    EXPECT_EQ(world->activeScene().name, "Levels_level");
    EXPECT_TRUE(link().isConnected) << "the link outlives the scene";
    // A count of one shows that the surviving link was not doubled by the scene change.
    EXPECT_EQ(world->CountWithName("GBtObj"), 1u);
    transport->Report([](engine::TransportListener& l) { l.Disconnected("Den's game"); });
    Frames(1);
    EXPECT_FALSE(link().isConnected);
}

TEST_F(Link, AGameThatCouldNotBeOpenedSaysSoOnTheWaitingScreen) {
    auto label = [&](const char* name) { return world->Find(name)->GetComponent<engine::Text>(); };
    const std::string help = label("HostHelpTx")->text;
    // The same event is reported twice in this test. Before GBt_ServerCreate it must leave the
    // help text alone; after it, the failure belongs to the host.
    transport->Report([](engine::TransportListener& l) { l.ConnectFailed("Den's game"); });
    Frames(2);
    EXPECT_EQ(label("HostHelpTx")->text, help) << "a joining device's failure is not the host's";

    link().GBt_ServerCreate();
    transport->Report([](engine::TransportListener& l) { l.ConnectFailed("service"); });
    Frames(2);
    // The help label takes its text through ini_get by number, so the number and the changed text
    // are both checked.
    EXPECT_EQ(world->Find("HostHelpTx")->GetComponent<holdout::ini_get>()->number_val, "418");
    EXPECT_NE(label("HostHelpTx")->text, help);
    EXPECT_EQ(label("HostAddressTx")->text, "");
    EXPECT_EQ(world->activeScene().name, "DeviceList");
}

TEST_F(Link, PacketsGoToTheReceiveListenerAndOnesLargerThanTheBufferAreDropped) {
    std::vector<std::vector<uint8_t>> heard;
    link().GBt_SetRecieveListener([&](const std::vector<uint8_t>& packet) { heard.push_back(packet); });
    transport->Report([](engine::TransportListener& l) {
        // The fixture's buffer holds 8 bytes: 3 fit, 9 are dropped and counted, and an empty
        // packet is still passed on. The listener therefore hears two of the three.
        const uint8_t small[] = {1, 2, 3}, big[9] = {};
        l.Received(small);
        l.Received(big);
        l.Received(std::span<const uint8_t>{});
    });
    Frames(1);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(heard[1].empty());
    EXPECT_EQ(link().DroppedPackets, 1);
    const std::string text = "hi";
    // Calls the operation by its registered name with a pointer to the argument. The characters of
    // the string reach the same listener as bytes.
    link().type()->CallOperation(link(), "GBt_OnMessage", &text);
    EXPECT_EQ(heard.back(), (std::vector<uint8_t>{'h', 'i'}));

    link().GBt_SendMessage({7, 8});
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(transport->sent[0], (std::vector<uint8_t>{7, 8}));
    link().GBt_ServerCreate();
    EXPECT_EQ(transport->calls.back(), "Host 054e7803-abdc-4d80-b1f6-28e9db94c4e5");
}

} // namespace
} // namespace test

#include "engine/platform/enet/LanTransport.h"

#include "tests/support/UdpRelay.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Everything one side of the link was told.
struct Heard final : TransportListener {
    std::vector<std::pair<std::string, std::string>> found;
    int connected = 0, failed = 0, lost = 0;
    std::vector<std::vector<uint8_t>> packets;
    void DeviceFound(const std::string& name, const std::string& address) override {
        found.emplace_back(name, address);
    }
    void Connected(const std::string&) override { ++connected; }
    void ConnectFailed(const std::string&) override { ++failed; }
    void Disconnected(const std::string&) override { ++lost; }
    void Received(std::span<const uint8_t> packet) override {
        packets.emplace_back(packet.begin(), packet.end());
    }
    void Debug(const std::string&) override {}
};

class LanLink : public ::testing::Test {
protected:
    // Both sides polled, as two running games would, until `done` or `seconds` have passed.
    bool PollUntil(const std::function<bool()>& done, double seconds = 3) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            host->Poll(hostHeard);
            guest->Poll(guestHeard);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    LanOptions Options(uint16_t port, const char* name) {
        LanOptions o;
        o.port = port;
        o.bindAddress = "127.0.0.1";
        o.name = name;
        o.timeoutMs = 1500;
        return o;
    }

    // Both sides on a free port and the next (the search port); the tests run side by side.
    void Open(const char* bindHost = "127.0.0.1") {
        port = test::FreeUdpPort(true);
        LanOptions hostOptions = Options(port, "Den's game");
        hostOptions.bindAddress = bindHost;
        host = OpenLanTransport(hostOptions);
        guest = OpenLanTransport(Options(port, "Ann's game"));
    }

    uint16_t port = 0;
    std::string Address(uint16_t at) const { return "127.0.0.1:" + std::to_string(at); }
    std::unique_ptr<Transport> host, guest;
    Heard hostHeard, guestHeard;
    // A search goes to the whole network, where another run of these tests may be hosting too:
    // each run looks for a service of its own.
    const std::string service = "service-" + std::to_string(std::random_device{}());
};

TEST_F(LanLink, ASearchFindsTheHostAndTheGuestJoinsAndTalks) {
    Open();
    ASSERT_TRUE(host->available());
    host->Host(service);
    guest->Find(service);
    ASSERT_TRUE(PollUntil([&] { return !guestHeard.found.empty(); }));
    EXPECT_EQ(guestHeard.found[0].first, "Den's game");
    EXPECT_EQ(guestHeard.found[0].second, Address(port));

    guest->Connect(guestHeard.found[0].first, guestHeard.found[0].second);
    ASSERT_TRUE(PollUntil([&] { return hostHeard.connected == 1 && guestHeard.connected == 1; }));
    const std::vector<uint8_t> reliable{1, 2, 3}, state{9, 9};
    guest->Send(reliable, Delivery::Reliable);
    host->Send(state, Delivery::Unreliable);
    ASSERT_TRUE(PollUntil([&] { return !hostHeard.packets.empty() && !guestHeard.packets.empty(); }));
    EXPECT_EQ(hostHeard.packets[0], reliable);
    EXPECT_EQ(guestHeard.packets[0], state);

    guest->Disconnect();
    EXPECT_TRUE(PollUntil([&] { return hostHeard.lost == 1; })) << "the host hears the guest leave";
    EXPECT_EQ(guestHeard.lost, 1);
}

TEST_F(LanLink, AVanishedHostIsNoticedWithinTheTimeout) {
    Open();
    host->Host(service);
    guest->Connect("Den's game", Address(port));
    ASSERT_TRUE(PollUntil([&] { return guestHeard.connected == 1; }));
    host.reset(); // gone without a word
    host = OpenLanTransport(Options(test::FreeUdpPort(true), "other"));
    EXPECT_TRUE(PollUntil([&] { return guestHeard.lost == 1; }, 5));
}

TEST_F(LanLink, ABadAddressOrNobodyThereFailsThePairing) {
    Open();
    guest->Connect("nobody", "not an address:x");
    guest->Poll(guestHeard);
    EXPECT_EQ(guestHeard.failed, 1);
    guest->Connect("nobody", Address(test::FreeUdpPort()));
    EXPECT_TRUE(PollUntil([&] { return guestHeard.failed == 2; }, 7));
    EXPECT_EQ(guestHeard.connected, 0);
}

TEST_F(LanLink, HostingOnAPortInUseFails) {
    Open();
    test::HeldUdpPort taken(port);
    ASSERT_TRUE(taken.held());
    host->Host(service);
    host->Poll(hostHeard);
    EXPECT_EQ(hostHeard.failed, 1);
}

// A game listening on every address answers a search both from the network and from the loopback;
// it is still one game.
TEST_F(LanLink, AGameAnsweringFromTwoAddressesIsFoundOnce) {
    Open("0.0.0.0");
    host->Host(service);
    guest->Find(service);
    ASSERT_TRUE(PollUntil([&] { return !guestHeard.found.empty(); }));
    PollUntil([] { return false; }, 0.5); // time for the answer from the other address
    ASSERT_EQ(guestHeard.found.size(), 1u);
    EXPECT_EQ(guestHeard.found[0].first, "Den's game");
    // A new search lists it again.
    guest->Find(service);
    ASSERT_TRUE(PollUntil([&] { return guestHeard.found.size() >= 2; }));
    PollUntil([] { return false; }, 0.5);
    EXPECT_EQ(guestHeard.found.size(), 2u);
}

TEST_F(LanLink, AnotherServiceIsNotFound) {
    Open();
    host->Host(service);
    guest->Find(service + "-b");
    EXPECT_FALSE(PollUntil([&] { return !guestHeard.found.empty(); }, 0.5));
}

} // namespace
} // namespace engine

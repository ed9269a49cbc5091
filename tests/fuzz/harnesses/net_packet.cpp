// A packet from the other device of a two-device game, as it arrives and once more with its last
// two bytes replaced by a good check, so that the fuzzer's changes reach the layouts behind the
// check. What is read is written again and must read back the same.
#include "game/twodevice/NetMessages.h"
#include "tests/fuzz/FuzzHarness.h"

#include <cstdlib>
#include <vector>

namespace {

void ReadBack(const std::vector<uint8_t>& packet) {
    const auto message = holdout::net::Read(packet);
    if (!message) return;
    const auto again = holdout::net::Read(holdout::net::Write(*message));
    if (!again || !(*again == *message)) std::abort();
}

} // namespace

HOLDOUT_FUZZ_HARNESS(net_packet) {
    std::vector<uint8_t> packet(input.begin(), input.end());
    ReadBack(packet);
    if (packet.size() < 2) return;
    packet.resize(packet.size() - 2);
    const uint16_t check = holdout::net::PacketCheck(packet);
    packet.push_back(static_cast<uint8_t>(check & 0xFF));
    packet.push_back(static_cast<uint8_t>(check >> 8));
    ReadBack(packet);
}

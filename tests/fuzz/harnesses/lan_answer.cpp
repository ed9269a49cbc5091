// A datagram arriving at a game that searches the local network for hosts, read as the answer of
// a host of the game's own service. What is read is written again and must read back the same.
#include "engine/platform/enet/LanSearch.h"
#include "tests/fuzz/FuzzHarness.h"

#include <cstdlib>

namespace {
// The service the game's link searches for ("uuid" of GBtScr).
constexpr std::string_view kService = "054e7803-abdc-4d80-b1f6-28e9db94c4e5";
} // namespace

HOLDOUT_FUZZ_HARNESS(lan_answer) {
    const auto answer = engine::ReadSearchAnswer(input, kService);
    if (!answer) return;
    if (engine::ReadSearchAnswer(engine::WriteSearchAnswer(kService, *answer), kService) != answer)
        std::abort();
}

#pragma once

#include "engine/platform/net/Transport.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct LanOptions {
    // The port a host takes games on; the discovery port is the next one.
    uint16_t port = 27960;
    // Where a host listens: empty for every address of the machine, "127.0.0.1" for this machine only.
    std::string bindAddress;
    // What a search shows of this host.
    std::string name = "Holdout";
    // A peer silent this long is gone.
    uint32_t timeoutMs = 3000;
};

// Two copies of the game on one local network: a host takes one joining copy on `port`
// (reliable and unreliable channels over UDP, by ENet) and answers searches broadcast on the
// next port; a search lists every host that answers within a second or two.
std::unique_ptr<Transport> OpenLanTransport(const LanOptions& options);

} // namespace engine

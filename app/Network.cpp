/*
 * Gives a world's TransportSystem a LAN transport that carries this machine's name. Under
 * Emscripten the same function does nothing, so callers need no platform check.
 */
#include "app/Network.h"

#include "engine/platform/net/TransportSystem.h"

#ifndef __EMSCRIPTEN__
#include "engine/platform/enet/LanTransport.h"

#include <unistd.h>
#endif

namespace holdout {

#ifndef __EMSCRIPTEN__
namespace {
// What a search on another machine lists this game as: the machine's name.
std::string HostName() {
    // Zeroed, with the last byte withheld from gethostname, so even a name cut short ends in a
    // null.
    char name[65] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "Holdout";
    return std::string("Holdout on ") + name;
}
} // namespace

void InstallNetwork(engine::World& world, uint16_t port, const std::string& bindAddress) {
    engine::LanOptions options;
    options.port = port;
    options.bindAddress = bindAddress;
    options.name = HostName();
    world.RequireSystem<engine::TransportSystem>().SetTransport(engine::OpenLanTransport(options));
}
#else
void InstallNetwork(engine::World&, uint16_t, const std::string&) {}
#endif

} // namespace holdout

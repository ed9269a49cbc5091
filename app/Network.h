#pragma once

#include "engine/core/World.h"

#include <cstdint>
#include <string>

namespace holdout {

// The default port a hosted game takes; searches are answered on the next one.
inline constexpr uint16_t kGamePort = 27960;

// Gives the world the local-network transport, so that its menus can host and join (the web build
// has none and keeps the null transport). `bindAddress` empty hosts on every address of the machine.
void InstallNetwork(engine::World& world, uint16_t port, const std::string& bindAddress);

} // namespace holdout

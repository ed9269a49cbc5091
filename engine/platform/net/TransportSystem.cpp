/*
 * Keeps transport_ non-null from construction on, so transport() can be dereferenced; installing
 * another transport destroys the old one, ending references to it.
 */
#include "engine/platform/net/TransportSystem.h"

#include "engine/platform/net/NullTransport.h"

namespace engine {

TransportSystem::TransportSystem() : transport_(std::make_unique<NullTransport>()) {}

TransportSystem::~TransportSystem() = default;

void TransportSystem::SetTransport(std::unique_ptr<Transport> transport) {
    transport_ = transport ? std::move(transport) : std::make_unique<NullTransport>();
}

} // namespace engine

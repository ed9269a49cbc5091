#pragma once

#include "engine/core/World.h"
#include "engine/platform/net/Transport.h"

#include <memory>

namespace engine {

// The world's transport: the null one until the program installs a real one.
class TransportSystem final : public EngineSystem {
public:
    TransportSystem();
    ~TransportSystem() override;

    Transport& transport() { return *transport_; }
    // Null puts the null transport back.
    void SetTransport(std::unique_ptr<Transport> transport);

private:
    std::unique_ptr<Transport> transport_;
};

} // namespace engine

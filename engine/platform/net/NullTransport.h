#pragma once

#include "engine/platform/net/Transport.h"

namespace engine {

// No link at all: every request does nothing and nothing is ever reported, so the game stays on
// one device. The web build and any program without a network transport use it.
class NullTransport final : public Transport {
public:
    bool available() const override { return false; }
    void Enable() override {}
    void Disable() override {}
    void Host(const std::string&) override {}
    void Find(const std::string&) override {}
    void Cancel() override {}
    void Connect(const std::string&, const std::string&) override {}
    void Disconnect() override {}
    void Send(std::span<const uint8_t>, Delivery) override {}
    void Poll(TransportListener&) override {}
};

} // namespace engine

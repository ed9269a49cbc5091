#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// What a transport reports to the game. It is told only from Transport::Poll, so always on the
// frame thread.
class TransportListener {
public:
    virtual ~TransportListener() = default;
    // A game open for joining was found by a search: its name and the address to connect to.
    virtual void DeviceFound(const std::string& name, const std::string& address) = 0;
    virtual void Connected(const std::string& device) = 0;
    // A connection asked for with Connect did not come about, or a game asked for with Host could
    // not be opened (then `device` is its service).
    virtual void ConnectFailed(const std::string& device) = 0;
    virtual void Disconnected(const std::string& device) = 0;
    virtual void Received(std::span<const uint8_t> packet) = 0;
    // What the transport has to say for the curious (a log line).
    virtual void Debug(const std::string& message) = 0;
};

// How a packet travels: reliable packets arrive once and in order, unreliable ones may be lost
// or come late and are for state that the next packet replaces anyway.
enum class Delivery { Reliable, Unreliable };

// The link between two copies of the game, one hosting and one joining. Requests return at once;
// what comes of them is reported through Poll.
class Transport {
public:
    virtual ~Transport() = default;

    // Whether this transport can ever connect: the menus offer two-device play only then.
    virtual bool available() const = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    // Opens the game named by `service` for one device to join.
    virtual void Host(const std::string& service) = 0;
    // Looks for games hosted for `service`; each is reported with DeviceFound.
    virtual void Find(const std::string& service) = 0;
    // Stops a search or a connection attempt.
    virtual void Cancel() = 0;
    virtual void Connect(const std::string& name, const std::string& address) = 0;
    virtual void Disconnect() = 0;
    virtual void Send(std::span<const uint8_t> packet, Delivery delivery) = 0;
    // Delivers what happened since the last call.
    virtual void Poll(TransportListener& listener) = 0;
    // This copy is about to be busy for a while (a scene load): the other side is told, so that it
    // does not take the silence for a lost connection.
    virtual void Busy() {}
    // While hosting: the addresses ("host:port") another device can join this one at, for the
    // player to read out; none when the transport cannot tell.
    virtual std::vector<std::string> HostAddresses() const { return {}; }
};

} // namespace engine

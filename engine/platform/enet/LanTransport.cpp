/*
 * Carries the two-device link over ENet and finds open games with plain UDP datagrams beside it. A
 * host binds the game port and the port after it; a search asks on that second port and turns each
 * answer into an address that Connect accepts. Requests start work and queue their outcomes, and
 * Poll reports them: it empties the queues, handles search traffic, services ENet through Handle,
 * then checks for an overdue connection or a silent peer. One ENet host and one peer are held at a
 * time, so Host and Connect first close whatever was open.
 */
#include "engine/platform/enet/LanTransport.h"

#include "engine/core/Log.h"
#include "engine/platform/enet/LanSearch.h"

#include <arpa/inet.h>
#include <charconv>
#include <chrono>
#include <enet/enet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <optional>
#include <random>
#include <set>
#include <string_view>
#include <vector>

namespace engine {

namespace {

constexpr uint8_t kReliableChannel = 0;
constexpr uint8_t kUnreliableChannel = 1;
// The transport's own notices, never handed to the game: "B", this side is busy loading a scene.
constexpr uint8_t kNoticeChannel = 2;
constexpr size_t kChannels = 3;
constexpr uint8_t kBusyNotice = 'B';
// How long a side that said it is busy may stay silent.
constexpr enet_uint32 kBusyMs = 30000;
constexpr size_t kLongestDatagram = 512;
// A connection attempt that has not come about by then has failed.
constexpr double kConnectSeconds = 5;

// Seconds on the steady clock, so setting the system time cannot shorten or stretch the connection
// deadline.
double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// "host:port" or "host" (then `fallback`).
std::optional<ENetAddress> ParseAddress(const std::string& text, uint16_t fallback) {
    ENetAddress address{};
    std::string host = text;
    uint16_t port = fallback;
    if (size_t colon = text.rfind(':'); colon != std::string::npos) {
        host = text.substr(0, colon);
        std::string_view digits(text.data() + colon + 1, text.size() - colon - 1);
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
        if (error != std::errc() || end != digits.data() + digits.size() || port == 0) return std::nullopt;
    }
    if (host.empty() || enet_address_set_host(&address, host.c_str()) != 0) return std::nullopt;
    address.port = port;
    return address;
}

std::string AddressText(const ENetAddress& address) {
    char ip[64] = {};
    if (enet_address_get_host_ip(&address, ip, sizeof ip) != 0) return "?";
    return std::string(ip) + ":" + std::to_string(address.port);
}

class LanTransport final : public Transport {
public:
    explicit LanTransport(LanOptions options) : options_(std::move(options)) {
        ready_ = enet_initialize() == 0;
        if (!ready_) Log::Warning("the network could not be started: two-device play is off");
    }
    ~LanTransport() override {
        // The host and the sockets must go before ENet itself is shut down.
        Close();
        if (ready_) enet_deinitialize();
    }

    bool available() const override { return ready_; }
    void Enable() override {}
    void Disable() override { Close(); }

    void Host(const std::string& service) override {
        if (!ready_) return;
        // Frees the ports this object may still hold, so that hosting again can bind them. A link
        // ended here is not reported as Disconnected.
        Close();
        service_ = service;
        ENetAddress address{};
        address.host = ENET_HOST_ANY;
        if (!options_.bindAddress.empty() &&
            enet_address_set_host(&address, options_.bindAddress.c_str()) != 0) {
            Report("the address " + options_.bindAddress + " to host on is not known");
            return;
        }
        address.port = options_.port;
        // One peer slot for the one joining device; the zeros leave bandwidth unlimited.
        host_ = enet_host_create(&address, 1, kChannels, 0, 0);
        Checked(host_);
        if (!host_) {
            Report("no game can be hosted on port " + std::to_string(options_.port) + ": it is in use");
            failures_.push_back(service);
            return;
        }
        // With game port 27960, searches are heard on 27961. If that port cannot be bound, hosting
        // goes on and the game can still be joined by its address.
        discovery_ = OpenDatagramSocket(static_cast<uint16_t>(options_.port + 1), address.host);
        hosting_ = true;
        debug_.push_back("hosting on " + AddressText(address));
    }

    void Find(const std::string& service) override {
        if (!ready_) return;
        // While hosting, service_ is what AnswerSearches compares requests with, so a search must
        // not replace it.
        if (!hosting_) service_ = service;
        // Port 0 lets the system pick a free port. The socket stays open after this call because
        // Poll collects the answers from it, and later searches reuse it.
        if (search_ == ENET_SOCKET_NULL) search_ = OpenDatagramSocket(0, ENET_HOST_ANY);
        if (search_ == ENET_SOCKET_NULL) return;
        std::string ask = SearchRequest(service_);
        ENetBuffer buffer{ask.data(), ask.size()};
        // Each search starts afresh, so hosts already reported by the last one are reported again.
        answeredTokens_.clear();
        // The broadcast reaches other machines, the loopback address a host on this one. A host
        // that gets both requests answers twice, and its token lets CollectAnswers report it once.
        for (const char* to : {"255.255.255.255", "127.0.0.1"}) {
            ENetAddress address{};
            enet_address_set_host(&address, to);
            address.port = static_cast<uint16_t>(options_.port + 1);
            enet_socket_send(search_, &address, &buffer, 1);
        }
    }

    void Cancel() override {
        if (search_ != ENET_SOCKET_NULL) enet_socket_destroy(search_);
        search_ = ENET_SOCKET_NULL;
        // Only an attempt still under way is dropped; an established link survives, and so does a
        // host waiting for a player, whose peer_ is null.
        if (peer_ && !connected_) DropHost();
    }

    void Connect(const std::string& name, const std::string& address) override {
        if (!ready_) return;
        Close();
        connectingTo_ = name;
        auto to = ParseAddress(address, options_.port);
        if (!to) {
            failures_.push_back(name);
            Report("\"" + address + "\" is not an address to join (host:port)");
            return;
        }
        host_ = enet_host_create(nullptr, 1, kChannels, 0, 0);
        Checked(host_);
        // This only begins the handshake. Handle learns the outcome during a later Poll, or the
        // deadline counted from connectSince_ ends the attempt.
        peer_ = host_ ? enet_host_connect(host_, &*to, kChannels, 0) : nullptr;
        if (!peer_) {
            failures_.push_back(name);
            DropHost();
            return;
        }
        Timeouts(peer_);
        connectSince_ = Now();
    }

    void Disconnect() override {
        if (peer_ && connected_) {
            // ENet raises no local event for an immediate disconnect, so the loss is queued here
            // for Poll to report.
            enet_peer_disconnect_now(peer_, 0);
            lost_.push_back(connectingTo_);
        }
        peer_ = nullptr;
        connected_ = false;
        // A host keeps its ENet host open, so another device can join after this one.
        if (!hosting_) DropHost();
    }

    void Send(std::span<const uint8_t> packet, Delivery delivery) override {
        if (!peer_ || !connected_) return;
        const bool reliable = delivery == Delivery::Reliable;
        ENetPacket* p =
            enet_packet_create(packet.data(), packet.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        // ENet owns the packet once it is queued; when sending fails it is still ours to destroy.
        if (p && enet_peer_send(peer_, reliable ? kReliableChannel : kUnreliableChannel, p) != 0)
            enet_packet_destroy(p);
    }

    void Busy() override {
        if (!peer_ || !connected_) return;
        ENetPacket* p = enet_packet_create(&kBusyNotice, 1, ENET_PACKET_FLAG_RELIABLE);
        if (p && enet_peer_send(peer_, kNoticeChannel, p) != 0) enet_packet_destroy(p);
        // The notice has to leave now: the next Poll, which would otherwise send it, may come only
        // after the long load.
        enet_host_flush(host_);
    }

    void Poll(TransportListener& listener) override {
        for (auto& message : debug_) listener.Debug(message);
        debug_.clear();
        for (auto& name : failures_) listener.ConnectFailed(name);
        failures_.clear();
        for (auto& name : lost_) listener.Disconnected(name);
        lost_.clear();
        AnswerSearches();
        CollectAnswers(listener);
        if (!host_) return;
        // Handle, or a listener it calls, can destroy the host, so host_ is tested again before
        // each use.
        ENetEvent event;
        while (host_ && enet_host_service(host_, &event, 0) > 0) Handle(event, listener);
        if (host_) enet_host_flush(host_);
        if (peer_ && !connected_ && Now() - connectSince_ > kConnectSeconds) {
            listener.ConnectFailed(connectingTo_);
            DropHost();
        }
        // Acknowledgements taken in by the servicing above must be counted before silence is
        // judged.
        NoteHearing();
        if (Silent()) {
            Report("the other device has been silent for " + std::to_string(options_.timeoutMs) +
                   " ms: it is gone");
            // Frees the peer at once without telling the other side, so a host's only slot is open
            // again.
            enet_peer_reset(peer_);
            // The queue was already emptied at the top of Poll; delivering it again puts the
            // reason before the Disconnected it explains.
            for (auto& message : debug_) listener.Debug(message);
            debug_.clear();
            listener.Disconnected(connectingTo_);
            peer_ = nullptr;
            connected_ = false;
            if (!hosting_) DropHost();
        }
    }

    // The machine's IPv4 addresses other than loopback, or the one address it hosts on.
    std::vector<std::string> HostAddresses() const override {
        std::vector<std::string> addresses;
        if (!hosting_) return addresses;
        const std::string port = ":" + std::to_string(options_.port);
        if (!options_.bindAddress.empty()) return {options_.bindAddress + port};
        ifaddrs* list = nullptr;
        if (getifaddrs(&list) != 0) return addresses;
        for (ifaddrs* at = list; at; at = at->ifa_next) {
            // An interface may have no address at all, so the pointer is tested before its family
            // is read.
            if (!at->ifa_addr || at->ifa_addr->sa_family != AF_INET) continue;
            const auto* ip = reinterpret_cast<const sockaddr_in*>(at->ifa_addr);
            if ((ntohl(ip->sin_addr.s_addr) >> 24) == 127) continue;
            char text[INET_ADDRSTRLEN] = {};
            if (inet_ntop(AF_INET, &ip->sin_addr, text, sizeof text)) addresses.push_back(text + port);
        }
        freeifaddrs(list);
        return addresses;
    }

private:
    void Handle(ENetEvent& event, TransportListener& listener) {
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            if (hosting_ && peer_ && event.peer != peer_) {
                // One device joins a game; a second one is turned away.
                enet_peer_disconnect_now(event.peer, 0);
                break;
            }
            // A joiner already has this peer from Connect; a host first learns of it here.
            peer_ = event.peer;
            Timeouts(peer_);
            connected_ = true;
            peerBusy_ = false;
            // Silence is counted from the moment of connection, before any packet has arrived.
            lastHeard_ = host_->serviceTime;
            // From here on the peer goes by its address, and a later Disconnected uses the same
            // text instead of the name given to Connect.
            connectingTo_ = AddressText(event.peer->address);
            listener.Connected(connectingTo_);
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            if (event.peer == peer_ && connected_) lastHeard_ = host_->serviceTime;
            if (event.peer == peer_ && connected_ && event.channelID == kNoticeChannel) {
                if (event.packet->dataLength == 1 && event.packet->data[0] == kBusyNotice) {
                    peerBusy_ = true;
                    peerBusyAt_ = lastHeard_;
                }
            } else if (event.peer == peer_ && connected_) {
                listener.Received({event.packet->data, event.packet->dataLength});
            }
            // The listener's span points into this packet, so it is valid only during Received.
            enet_packet_destroy(event.packet);
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            if (event.peer != peer_) break;
            if (connected_) {
                listener.Disconnected(connectingTo_);
            } else {
                // The attempt ended before it was established, for instance because the host
                // turned it away.
                listener.ConnectFailed(connectingTo_);
            }
            peer_ = nullptr;
            connected_ = false;
            if (!hosting_) DropHost();
            break;
        case ENET_EVENT_TYPE_NONE:
            break;
        }
    }

    // ENet pings a quiet peer twice a second, so a live one is heard from all the time. ENet's
    // own timeout waits for its retransmissions to back off, which may take twice as long.
    // ENet's clock is milliseconds in 32 bits: whether `later` comes after `earlier`.
    static bool After(enet_uint32 later, enet_uint32 earlier) { return later - earlier - 1 < 0x7FFFFFFFu; }

    // The last time the peer was heard from: a packet, or an acknowledgement ENet took (it marks
    // the peer's receive time, which stays 0 until the first one). A busy peer is back once it is
    // heard from again a moment after its notice.
    void NoteHearing() {
        // Traffic already on its way with the notice must not end the busy state. For a notice at
        // 5000 ms, hearing at 5100 keeps it and hearing at 5101 clears it.
        constexpr enet_uint32 kMoment = 100;
        if (!peer_ || !connected_) return;
        if (peer_->lastReceiveTime != 0 && After(peer_->lastReceiveTime, lastHeard_))
            lastHeard_ = peer_->lastReceiveTime;
        if (peerBusy_ && After(lastHeard_, peerBusyAt_ + kMoment)) peerBusy_ = false;
    }

    bool Silent() const {
        if (!peer_ || !connected_ || !host_) return false;
        // With a 3000 ms timeout and a peer last heard at 10000, it is silent from 13001, or from
        // 43001 while busy. After keeps this right when the 32-bit clock wraps.
        return After(host_->serviceTime, lastHeard_ + options_.timeoutMs + (peerBusy_ ? kBusyMs : 0));
    }

    // Every datagram carries a CRC-32 of itself: a damaged or forged one is dropped by ENet before
    // any of it is read, so stray bytes cannot pass for a command of the link (a disconnection, say).
    static void Checked(ENetHost* host) {
        // Both ends must use the same checksum or they drop each other's datagrams, so Host and
        // Connect each set it right after creating their host.
        if (host) host->checksum = enet_crc32;
    }

    // ENet's own timeout only backs up the silence rule (Silent): it must outlast a busy peer.
    static void Timeouts(ENetPeer* peer) { enet_peer_timeout(peer, 0, kBusyMs / 2, kBusyMs); }

    ENetSocket OpenDatagramSocket(uint16_t port, enet_uint32 host) {
        ENetSocket s = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
        if (s == ENET_SOCKET_NULL) return s;
        // Poll reads these sockets every time it runs and must not wait for data. Address reuse
        // has to be set before the bind below to have effect.
        enet_socket_set_option(s, ENET_SOCKOPT_NONBLOCK, 1);
        enet_socket_set_option(s, ENET_SOCKOPT_BROADCAST, 1);
        enet_socket_set_option(s, ENET_SOCKOPT_REUSEADDR, 1);
        ENetAddress address{};
        address.host = host;
        address.port = port;
        if (enet_socket_bind(s, &address) != 0) {
            enet_socket_destroy(s);
            Report("the search port " + std::to_string(port) +
                   " is in use: this game is not found by a search");
            return ENET_SOCKET_NULL;
        }
        return s;
    }

    // Reads what arrived on `s`; each datagram goes to `take` with its sender.
    template <class F> void Drain(ENetSocket s, F&& take) {
        char data[kLongestDatagram];
        // At most 32 datagrams per call, so a flood cannot hold up the frame; the rest wait for
        // the next Poll.
        for (int i = 0; i < 32; ++i) {
            ENetAddress from{};
            ENetBuffer buffer{data, sizeof data};
            int n = enet_socket_receive(s, &from, &buffer, 1);
            if (n <= 0) return;
            take(std::string_view(data, static_cast<size_t>(n)), from);
        }
    }

    // A host answers a search for its own service while it waits for someone to join.
    void AnswerSearches() {
        if (discovery_ == ENET_SOCKET_NULL) return;
        Drain(discovery_, [&](std::string_view ask, const ENetAddress& from) {
            // Requests are still read while a player is connected, just not answered, so old ones
            // do not pile up and get answers later.
            if (ask != SearchRequest(service_) || connected_) return;
            std::string answer = WriteSearchAnswer(service_, {options_.name, token_});
            ENetBuffer buffer{answer.data(), answer.size()};
            // The answer must leave from the discovery socket, because the searcher works out the
            // game's port from the sender's port.
            enet_socket_send(discovery_, &from, &buffer, 1);
        });
    }

    // The game answering is on the port below the one its answer came from.
    void CollectAnswers(TransportListener& listener) {
        if (search_ == ENET_SOCKET_NULL) return;
        Drain(search_, [&](std::string_view datagram, const ENetAddress& from) {
            const auto answer = ReadSearchAnswer(datagram, service_);
            // An answer from port 27961 means a game on 27960; a sender port below 2 would leave
            // no valid port after the subtraction.
            if (!answer || from.port < 2) return;
            // A token seen before in this search is a repeated answer. Answers without a token
            // cannot be told apart, so each is reported.
            if (!answer->token.empty() && !answeredTokens_.emplace(answer->token).second) return;
            ENetAddress game = from;
            game.port = static_cast<uint16_t>(from.port - 1);
            listener.DeviceFound(answer->name, AddressText(game));
        });
    }

    void Report(const std::string& message) {
        Log::Warning(message);
        debug_.push_back(message);
    }

    // Destroying the host frees its peers too, so peer_ must be cleared with it. The other side is
    // not told; callers that want that disconnect first.
    void DropHost() {
        if (host_) enet_host_destroy(host_);
        host_ = nullptr;
        peer_ = nullptr;
        connected_ = false;
    }

    void Close() {
        // The goodbye needs the host's socket, so it comes before DropHost. Queued reports are
        // kept for the next Poll.
        if (peer_ && connected_) enet_peer_disconnect_now(peer_, 0);
        DropHost();
        hosting_ = false;
        for (ENetSocket* s : {&discovery_, &search_})
            if (*s != ENET_SOCKET_NULL) {
                enet_socket_destroy(*s);
                *s = ENET_SOCKET_NULL;
            }
    }

    LanOptions options_;
    bool ready_ = false;
    std::string service_;
    // Drawn once per transport, so a searcher can recognise one host behind several answers.
    const std::string token_ =
        std::to_string(std::random_device{}()) + std::to_string(std::random_device{}());
    std::set<std::string, std::less<>> answeredTokens_;
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    bool connected_ = false;
    bool hosting_ = false;
    // The name given to Connect until the link is up, then the peer's address.
    std::string connectingTo_;
    double connectSince_ = 0;
    ENetSocket discovery_ = ENET_SOCKET_NULL;
    ENetSocket search_ = ENET_SOCKET_NULL;
    // Filled by requests, which have no listener at hand, and emptied by Poll.
    std::vector<std::string> debug_, failures_, lost_;
    bool peerBusy_ = false;
    // Both are on ENet's millisecond clock, unlike connectSince_, and are compared only through
    // After.
    enet_uint32 peerBusyAt_ = 0, lastHeard_ = 0;
};

} // namespace

// A transport is returned even if ENet failed to start; available() is then false and its requests
// do nothing.
std::unique_ptr<Transport> OpenLanTransport(const LanOptions& options) {
    return std::make_unique<LanTransport>(options);
}

} // namespace engine

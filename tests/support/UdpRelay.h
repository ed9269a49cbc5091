#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace test {

inline sockaddr_in LoopbackAddress(uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    return a;
}

inline uint16_t PortOf(int socket) {
    sockaddr_in a{};
    socklen_t n = sizeof a;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&a), &n);
    return ntohs(a.sin_port);
}

// A UDP port of 127.0.0.1 held for as long as this lives: `port`, or one the kernel picks for 0.
class HeldUdpPort {
public:
    explicit HeldUdpPort(uint16_t port = 0) : socket_(::socket(AF_INET, SOCK_DGRAM, 0)) {
        const sockaddr_in a = LoopbackAddress(port);
        held_ = ::bind(socket_, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
    }
    ~HeldUdpPort() { ::close(socket_); }
    HeldUdpPort(const HeldUdpPort&) = delete;
    HeldUdpPort& operator=(const HeldUdpPort&) = delete;

    bool held() const { return held_; }
    uint16_t port() const { return PortOf(socket_); }

private:
    int socket_;
    bool held_ = false;
};

// A free UDP port of 127.0.0.1 (and, for a game host, the next one too), so that tests run side
// by side never share one.
inline uint16_t FreeUdpPort(bool andTheNext = false) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        const uint16_t port = HeldUdpPort().port();
        if (!andTheNext) return port;
        if (port < 65534 && HeldUdpPort(static_cast<uint16_t>(port + 1)).held()) return port;
    }
    throw std::runtime_error("no free UDP port on 127.0.0.1");
}

// Stands between a joining game and its host on 127.0.0.1, as a poor network would: each datagram
// is lost with `loss` and the rest arrive `delay` later, both ways. With `noise` it also throws
// that many datagrams of random bytes at each side over `noiseSeconds`: half from the address the
// side talks to (its peer, as far as it can tell) and half from a stranger's.
class UdpRelay {
public:
    struct Options {
        uint16_t hostPort = 0;
        double loss = 0;
        std::chrono::milliseconds delay{0};
        int noise = 0;
        double noiseSeconds = 10;
    };

    explicit UdpRelay(Options options) : options_(options) {
        clientSide_ = Open(0);
        hostSide_ = Open(0);
        stranger_ = Open(0);
        port_ = PortOf(clientSide_);
        thread_ = std::thread([this] { Run(); });
    }
    ~UdpRelay() {
        stop_ = true;
        thread_.join();
        for (int s : {clientSide_, hostSide_, stranger_}) ::close(s);
    }

    // Where the joining game connects.
    uint16_t port() const { return port_; }
    long forwarded() const { return forwarded_; }
    long lost() const { return lost_; }
    long noiseSent() const { return noiseSent_; }

private:
    using Clock = std::chrono::steady_clock;
    struct Datagram {
        Clock::time_point due;
        bool toHost;
        std::vector<uint8_t> bytes;
    };

    static int Open(uint16_t port) {
        int s = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a = LoopbackAddress(port);
        if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
            throw std::runtime_error("relay: bind");
        return s;
    }

    void Send(int from, const sockaddr_in& to, const std::vector<uint8_t>& bytes) {
        ::sendto(from, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }

    void Take(int s, bool toHost) {
        uint8_t data[65536];
        sockaddr_in from{};
        socklen_t n = sizeof from;
        const ssize_t got =
            ::recvfrom(s, data, sizeof data, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &n);
        if (got < 0) return;
        if (toHost) {
            client_ = from;
            knowClient_ = true;
        }
        if (chance_(random_) < options_.loss) {
            ++lost_;
            return;
        }
        queue_.push_back({Clock::now() + options_.delay, toHost, {data, data + got}});
    }

    void ThrowNoise(Clock::time_point start) {
        if (options_.noise == 0 || !knowClient_) return;
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        const long due = std::min<long>(options_.noise,
                                        static_cast<long>(elapsed / options_.noiseSeconds * options_.noise));
        for (; noiseSent_ < due; ++noiseSent_) {
            std::vector<uint8_t> bytes(random_() % 1400);
            for (uint8_t& b : bytes) b = static_cast<uint8_t>(random_());
            const bool fromPeer = noiseSent_ % 2 == 0;
            Send(fromPeer ? hostSide_ : stranger_, LoopbackAddress(options_.hostPort), bytes);
            Send(fromPeer ? clientSide_ : stranger_, client_, bytes);
        }
    }

    void Run() {
        pollfd fds[2] = {{clientSide_, POLLIN, 0}, {hostSide_, POLLIN, 0}};
        Clock::time_point noiseStart{};
        while (!stop_) {
            ::poll(fds, 2, 1);
            if (fds[0].revents & POLLIN) Take(clientSide_, true);
            if (fds[1].revents & POLLIN) Take(hostSide_, false);
            const auto now = Clock::now();
            while (!queue_.empty() && queue_.front().due <= now) {
                Datagram& d = queue_.front();
                if (d.toHost)
                    Send(hostSide_, LoopbackAddress(options_.hostPort), d.bytes);
                else if (knowClient_)
                    Send(clientSide_, client_, d.bytes);
                ++forwarded_;
                queue_.pop_front();
            }
            if (knowClient_ && noiseStart == Clock::time_point{}) noiseStart = now;
            ThrowNoise(noiseStart);
        }
    }

    Options options_;
    int clientSide_ = -1, hostSide_ = -1, stranger_ = -1;
    uint16_t port_ = 0;
    sockaddr_in client_{};
    bool knowClient_ = false;
    std::deque<Datagram> queue_;
    std::mt19937 random_{24};
    std::uniform_real_distribution<double> chance_{0, 1};
    std::atomic<bool> stop_{false};
    std::atomic<long> forwarded_{0}, lost_{0}, noiseSent_{0};
    std::thread thread_;
};

} // namespace test

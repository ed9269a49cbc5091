/*
 * Stands in for a real network transport by writing down requests and playing back events. Game
 * calls end up as text in calls, and sent packets in sent. Events a test passes to Report wait
 * until Poll hands them to the listener, so they arrive at the point in the frame where real ones
 * would be polled.
 */
#pragma once

#include "engine/platform/net/Transport.h"

#include <functional>
#include <string>
#include <vector>

namespace test {

// A transport a test drives: it records what the game asks of it and reports, at the next poll,
// whatever the test queued.
class FakeTransport final : public engine::Transport {
public:
    bool available() const override { return true; }
    void Enable() override { calls.push_back("Enable"); }
    void Disable() override { calls.push_back("Disable"); }
    void Host(const std::string& service) override { calls.push_back("Host " + service); }
    void Find(const std::string&) override { calls.push_back("Find"); }
    void Cancel() override { calls.push_back("Cancel"); }
    void Connect(const std::string& name, const std::string& address) override {
        calls.push_back("Connect " + name + " at " + address);
    }
    void Disconnect() override { calls.push_back("Disconnect"); }
    void Send(std::span<const uint8_t> packet, engine::Delivery delivery) override {
        // sent and reliable grow together: the same index describes one packet.
        sent.emplace_back(packet.begin(), packet.end());
        reliable.push_back(delivery == engine::Delivery::Reliable);
    }
    void Poll(engine::TransportListener& listener) override {
        // The queue is taken out before it runs, so a report that queues another doesn't disturb
        // this loop; the new one waits for the next poll.
        auto due = std::move(reports);
        reports.clear();
        for (auto& report : due) report(listener);
    }

    // Reported at the next poll.
    void Report(std::function<void(engine::TransportListener&)> report) {
        reports.push_back(std::move(report));
    }
    // Compares the whole recorded text, so "Host" alone doesn't match an entry that also names a
    // service.
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }

    std::vector<std::string> calls;
    std::vector<std::vector<uint8_t>> sent;
    std::vector<bool> reliable;

private:
    std::vector<std::function<void(engine::TransportListener&)>> reports;
};

} // namespace test

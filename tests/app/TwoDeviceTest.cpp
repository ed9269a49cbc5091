// Two copies of the game as two processes on 127.0.0.1: `holdout sim --host` plays the short level
// of tests/fixtures/levels (hero 1 on the autopilot) and `holdout sim --join` shows it, directly or
// through a relay that loses, delays or adds datagrams. They run in real time.
#include "engine/core/Json.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/UdpRelay.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

class TwoDevice : public ::testing::Test {
protected:
    struct Process {
        pid_t pid = -1;
        fs::path log;
        std::optional<int> exitCode;
    };

    void TearDown() override {
        for (Process* p : {&host, &client})
            if (p->pid > 0 && !p->exitCode) {
                ::kill(p->pid, SIGKILL);
                ::waitpid(p->pid, nullptr, 0);
            }
    }

    std::string Common(const std::string& side) const {
        return std::string(" --data ") + HOLDOUT_SOURCE_DIR +
               "/tests/fixtures/levels --seconds 150 --store " + (dir / (side + "-store.json")).string() +
               " --result " + (dir / (side + "-result.json")).string() + " --trace " +
               (dir / (side + "-trace.txt")).string();
    }
    // A port found free can be taken by another socket of the machine before the host opens it;
    // the host then stops at once, and another port is tried.
    void StartHost() {
        for (int attempt = 0; attempt < 5; ++attempt) {
            port = test::FreeUdpPort(true);
            host = Start("host", "sim --host " + std::to_string(port) + " --autopilot" + Common("host"));
            const auto until = Clock::now() + std::chrono::seconds(60);
            while (!Wait(host, 0.05) && Log(host).find("transport: hosting on") == std::string::npos)
                if (Clock::now() > until) FAIL() << "the host neither hosts nor stops\n" << Log(host);
            if (!host.exitCode) return;
            ASSERT_NE(Log(host).find("no game could be hosted"), std::string::npos) << Log(host);
            EXPECT_EQ(host.exitCode, 2);
        }
        FAIL() << "no port to host on";
    }
    void StartClient(uint16_t to) {
        client = Start("client", "sim --join 127.0.0.1:" + std::to_string(to) + Common("client"));
    }
    Process Start(const std::string& side, const std::string& args) const {
        Process p;
        p.log = dir / (side + ".log");
        const std::string command =
            std::string("exec ") + HOLDOUT_EXECUTABLE + " " + args + " >" + p.log.string() + " 2>&1";
        p.pid = ::fork();
        if (p.pid == 0) {
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return p;
    }
    // The exit code, or nothing when it is still running after `seconds`.
    std::optional<int> Wait(Process& p, double seconds) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (!p.exitCode && Clock::now() < until) {
            int status = 0;
            if (::waitpid(p.pid, &status, WNOHANG) == p.pid)
                p.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return p.exitCode;
    }
    void Kill(Process& p) {
        ::kill(p.pid, SIGKILL);
        Wait(p, 10);
    }
    static std::string Log(const Process& p) {
        std::ifstream in(p.log);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // When the run said "two-device: <news> at N ms", N; waits up to `seconds` for it.
    std::optional<long long> NoteAt(const Process& p, const std::string& news, double seconds) {
        const std::string head = "two-device: " + news;
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        do {
            std::istringstream lines(Log(p));
            for (std::string line; std::getline(lines, line);)
                if (line.rfind(head, 0) == 0) {
                    const size_t at = line.rfind(" at ");
                    return std::stoll(line.substr(at + 4));
                }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (Clock::now() < until);
        return std::nullopt;
    }
    engine::Json Result(const std::string& side) const {
        std::ifstream in(dir / (side + "-result.json"));
        return engine::Json::parse(in, nullptr, false);
    }
    // Both sides play the level to its end and agree on how it ended.
    void ExpectTheSameVictory() {
        ASSERT_EQ(Wait(host, 140), 0) << Log(host);
        ASSERT_EQ(Wait(client, 20), 0) << Log(client);
        const engine::Json h = Result("host"), c = Result("client");
        EXPECT_EQ(h["result"], "victory") << Log(host);
        for (const char* field : {"result", "wave", "waves", "kills", "diamonds"})
            EXPECT_EQ(c[field], h[field]) << field << "\n" << Log(client);
    }

    // Zombie positions by identity: monotonic ms to (x, y).
    using Track = std::map<long long, std::pair<float, float>>;
    std::map<int, Track> Traces(const std::string& side) const {
        std::map<int, Track> tracks;
        std::ifstream in(dir / (side + "-trace.txt"));
        long long ms;
        int id;
        float x, y;
        while (in >> ms >> id >> x >> y) tracks[id][ms] = {x, y};
        return tracks;
    }

    test::ScratchDir scratch{"twodevice"};
    const fs::path& dir = scratch.path();
    uint16_t port = 0;
    Process host, client;
};

TEST_F(TwoDevice, AHostAndAJoiningGamePlayTheLevelToTheSameEnd) {
    StartHost();
    StartClient(port);
    ExpectTheSameVictory();
    EXPECT_TRUE(NoteAt(host, "a device has joined", 0)) << Log(host);
    EXPECT_FALSE(Traces("client").empty()) << "the client shows the zombies";
}

// 5 % of the datagrams lost and the rest 100 ms late, each way: every replica the client has shown
// for a second stays within 60 units of where the server's zombie is at that moment.
TEST_F(TwoDevice, OverALossyLateNetworkTheReplicasKeepUpWithTheZombies) {
    StartHost();
    test::UdpRelay relay({.hostPort = port, .loss = 0.05, .delay = std::chrono::milliseconds(100)});
    StartClient(relay.port());
    ExpectTheSameVictory();
    EXPECT_GT(relay.lost(), 0);

    const auto server = Traces("host"), shown = Traces("client");
    ASSERT_FALSE(shown.empty());
    float worst = 0;
    int compared = 0;
    for (const auto& [id, track] : shown) {
        auto original = server.find(id);
        ASSERT_NE(original, server.end()) << "zombie " << id << " is the server's";
        const Track& truth = original->second;
        const long long first = track.begin()->first;
        for (const auto& [ms, at] : track) {
            if (ms - first < 1000) continue;
            // Where the server's zombie was at that moment, between its two samples around it.
            auto after = truth.lower_bound(ms);
            if (after == truth.begin() || after == truth.end()) continue;
            auto before = std::prev(after);
            const float f =
                static_cast<float>(ms - before->first) / static_cast<float>(after->first - before->first);
            const float x = before->second.first + f * (after->second.first - before->second.first);
            const float y = before->second.second + f * (after->second.second - before->second.second);
            worst = std::max(worst, std::hypot(at.first - x, at.second - y));
            ++compared;
        }
    }
    EXPECT_GT(compared, 100);
    EXPECT_LE(worst, 60) << "over " << compared << " samples";
    std::printf("replica distance: worst %.1f units over %d samples\n", worst, compared);
}

TEST_F(TwoDevice, AVanishedClientIsNoticedAndAPartnerTakesItsHeroBack) {
    StartHost();
    StartClient(port);
    ASSERT_TRUE(NoteAt(client, "in the level", 60)) << Log(client);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const long long killed = NowMs();
    Kill(client);
    const auto noticed = NoteAt(host, "hero 2 is back with its partner", 15);
    ASSERT_TRUE(noticed) << Log(host);
    EXPECT_LE(*noticed - killed, 5000);
    std::printf("a lost client is noticed after %lld ms\n", *noticed - killed);
    ASSERT_EQ(Wait(host, 140), 0) << Log(host);
    EXPECT_EQ(Result("host")["result"], "victory") << "the host plays the level on alone";
}

TEST_F(TwoDevice, AVanishedHostSendsTheClientBackToTheMenu) {
    StartHost();
    StartClient(port);
    ASSERT_TRUE(NoteAt(client, "in the level", 60)) << Log(client);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const long long killed = NowMs();
    Kill(host);
    const auto back = NoteAt(client, "back at the menu", 15);
    ASSERT_TRUE(back) << Log(client);
    EXPECT_LE(*back - killed, 5000);
    std::printf("a lost host sends the client to the menu after %lld ms\n", *back - killed);
    ASSERT_EQ(Wait(client, 10), 0) << "it stops by itself\n" << Log(client);
    EXPECT_EQ(Result("client")["end"], "host gone");
}

// 100,000 datagrams of random bytes at each side, half as if from its peer and half from a
// stranger, while they play: nothing crashes and the level ends as it does without them.
TEST_F(TwoDevice, RandomDatagramsAtBothSidesChangeNothing) {
    StartHost();
    test::UdpRelay relay({.hostPort = port, .noise = 100000, .noiseSeconds = 20});
    StartClient(relay.port());
    ExpectTheSameVictory();
    EXPECT_EQ(relay.noiseSent(), 100000);
}

TEST_F(TwoDevice, AHostWhosePortIsTakenStopsAndSaysSo) {
    test::HeldUdpPort holder;
    port = holder.port();
    host = Start("host", "sim --host " + std::to_string(port) + Common("host"));
    EXPECT_EQ(Wait(host, 60), 2) << Log(host);
    EXPECT_NE(Log(host).find("no game can be hosted on port " + std::to_string(port) + ": it is in use"),
              std::string::npos)
        << Log(host);
}

TEST_F(TwoDevice, JoiningTakesOnlyAnAddressOfThisMachine) {
    for (const char* address :
         {"10.0.0.1:27960", "127.0.0.1.example.com:27960", "localhost:27960", "127.0.0.256:1"}) {
        Process p = Start("refused", std::string("sim --seconds 1 --join ") + address);
        EXPECT_EQ(Wait(p, 30), 2) << address << "\n" << Log(p);
        EXPECT_NE(Log(p).find("an address of this machine"), std::string::npos) << Log(p);
    }
}

} // namespace

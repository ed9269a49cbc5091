#include "engine/core/Log.h"
#include "engine/data/SettingsStore.h"
#include "tests/support/ScratchDir.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The store's change time, or 0 before it exists.
long long ChangeStamp(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return 0;
    return st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
}

// A level of twenty diamond factories, one simulated second a frame, saves the balance every few
// frames. The program is killed at random moments while it saves; after every kill the store must
// read whole, hold a balance at least the one seen before (the old value or a newer one), and
// nothing may have been set aside as damaged.
TEST(StoreCrash, ASavingGameKilledAtRandomMomentsLeavesTheOldOrTheNewStore) {
    test::ScratchDir scratch("store-crash");
    const fs::path store = scratch.path() / "settings.json";
    const std::string padding(6000, 'x'); // a file that takes more than one write
    std::mt19937 rng(22);
    int lastBalance = 0, killedWhileSaving = 0;
    const auto deadline = std::chrono::steady_clock::now() + 150s;
    const int rounds = 200;
    for (int round = 0; round < rounds && std::chrono::steady_clock::now() < deadline; ++round) {
        const long long before = ChangeStamp(store);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const std::string storeArg = store.string(), paddingArg = "Padding=" + padding;
            const std::string data = std::string(HOLDOUT_SOURCE_DIR) + "/tests/fixtures";
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            ::execl(HOLDOUT_EXECUTABLE, HOLDOUT_EXECUTABLE, "sim", "--data", data.c_str(), "--scene",
                    "StoreCrashLevel", "--fps", "1", "--seconds", "1000000", "--store", storeArg.c_str(),
                    "--set", paddingArg.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Wait for the saves to begin (at most a few seconds), then strike within the next moments.
        const auto waitUntil = std::chrono::steady_clock::now() + 5s;
        while (ChangeStamp(store) == before && std::chrono::steady_clock::now() < waitUntil)
            std::this_thread::sleep_for(200us);
        const bool saving = ChangeStamp(store) != before;
        killedWhileSaving += saving;
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the game ended by itself";

        engine::Log::ClearRecent();
        engine::SettingsStore reread(store);
        ASSERT_FALSE(reread.setAside()) << "round " << round << ": the store was damaged";
        const int balance = reread.GetInt("Almazes", 0);
        EXPECT_GE(balance, lastBalance) << "round " << round << ": a saved balance was lost";
        EXPECT_EQ(reread.GetString("Padding"), padding) << "round " << round;
        lastBalance = balance;
        for (const auto& entry : fs::directory_iterator(scratch.path()))
            EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos) << entry.path();
    }
    EXPECT_GT(killedWhileSaving, rounds / 2) << "most kills came while the game was saving";
    EXPECT_GT(lastBalance, 0);
}

} // namespace

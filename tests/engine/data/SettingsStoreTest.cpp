#include "engine/data/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/data/DataPaths.h"
#include "tests/support/ScratchDir.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class Store : public ::testing::Test {
protected:
    test::ScratchDir scratch{"store"};
    fs::path dir = scratch / "settings";
};

TEST_F(Store, ValuesSurviveASaveAndDefaultsFillTheGaps) {
    fs::path file = dir / "deep/er/settings.json"; // a missing directory is made
    {
        engine::SettingsStore s(file);
        EXPECT_EQ(s.GetInt("Almazes", 7), 7);
        s.SetInt("Almazes", 120);
        s.SetString("LevelsArray", "1|0|1");
        ASSERT_TRUE(s.Save());
    }
    engine::SettingsStore again(file);
    EXPECT_EQ(again.GetInt("Almazes"), 120);
    EXPECT_EQ(again.GetString("LevelsArray"), "1|0|1");
    EXPECT_EQ(again.GetInt("LevelsArray", 3), 3) << "a text is not an integer";
    EXPECT_EQ(again.GetString("Missing", "none"), "none");
    EXPECT_TRUE(again.HasKey("Almazes"));
    again.DeleteKey("Almazes");
    EXPECT_FALSE(again.HasKey("Almazes"));
}

TEST_F(Store, DamagedFileIsSetAsideReportedAndDefaultsUsed) {
    fs::create_directories(dir);
    for (const char* damaged : {"{\"Almazes\": 12,", "[1, 2]", "{\"Almazes\": [1]}"}) {
        fs::path file = dir / "settings.json";
        std::ofstream(file) << damaged;
        engine::Log::ClearRecent();
        engine::SettingsStore s(file);
        EXPECT_EQ(s.GetInt("Almazes", 0), 0) << damaged;
        ASSERT_TRUE(s.setAside()) << damaged;
        EXPECT_EQ(*engine::ReadFileText(*s.setAside()), damaged) << "the damaged text is kept";
        ASSERT_EQ(engine::Log::Recent().size(), 1u);
        EXPECT_NE(engine::Log::Recent()[0].text.find(file.string()), std::string::npos);
        fs::remove(*s.setAside());
    }
}

// A value that does not fit the game's integers is not read as the default without a word, to be
// overwritten by the next save: it is kept aside under its own key and reported once.
TEST_F(Store, AWholeNumberThatDoesNotFitIsKeptAsideAndReportedOnce) {
    fs::create_directories(dir);
    fs::path file = dir / "settings.json";
    struct Case {
        const char* key;
        const char* stored;
    };
    for (const Case& c : {Case{"Almazes", "99999999999"}, Case{"CountRuns", "-2147483649"},
                          Case{"IsAdsOn", "18446744073709551615"}}) {
        const std::string key = c.key;
        std::ofstream(file) << "{\"" << key << "\": " << c.stored << ", \"Other\": 3}";
        engine::Log::ClearRecent();
        engine::SettingsStore s(file);
        EXPECT_FALSE(s.setAside()) << "the rest of the file stays in use";
        EXPECT_EQ(s.GetInt("Other", 0), 3);
        EXPECT_EQ(s.GetInt(key, -7), -7) << c.stored;
        EXPECT_EQ(s.GetString(key + ".damaged"), c.stored);
        ASSERT_EQ(engine::Log::Recent().size(), 1u) << c.stored;
        EXPECT_NE(engine::Log::Recent()[0].text.find("\"" + key + "\" (" + c.stored + ")"), std::string::npos)
            << engine::Log::Recent()[0].text;
        s.SetInt(key, 5);
        ASSERT_TRUE(s.Save());
        engine::SettingsStore again(file);
        EXPECT_EQ(again.GetString(key + ".damaged"), c.stored) << "the next save keeps it";
        EXPECT_EQ(again.GetInt(key, 0), 5);
    }
    std::ofstream(file) << "{\"Almazes\": 99999999999}";
    engine::Log::ClearRecent();
    engine::SettingsStore third(file);
    EXPECT_TRUE(engine::Log::Recent().empty()) << "reported once a run";
}

// A child process saves in a loop; it is killed at random moments. Whatever moment the kill comes,
// the file is either absent (before the first save) or a whole, valid store.
TEST_F(Store, KilledInTheMiddleOfSavesNeverLeavesAHalfWrittenFile) {
    fs::create_directories(dir);
    fs::path file = dir / "settings.json";
    std::mt19937 rng(1234);
    for (int round = 0; round < 40; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::Log::SetQuiet(true);
            engine::SettingsStore s(file);
            std::string padding(4096, 'x');
            for (int i = 0;; ++i) {
                s.SetInt("Counter", i);
                s.SetString("Padding",
                            padding + std::to_string(i)); // a file large enough to be written in parts
                s.Save();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200 + rng() % 3000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!fs::exists(file)) continue;
        engine::Log::ClearRecent();
        engine::SettingsStore s(file);
        EXPECT_FALSE(s.setAside()) << "round " << round << ": the file was damaged";
        EXPECT_EQ(s.GetString("Padding").substr(0, 4096), std::string(4096, 'x'));
        EXPECT_EQ(s.GetString("Padding").substr(4096), std::to_string(s.GetInt("Counter", -1)));
    }
}

} // namespace

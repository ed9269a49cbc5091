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

// The web build writes the browser's copy back from this handler, so it must hear of every save
// that reached the file, and of no save that failed.
TEST_F(Store, TheSavedHandlerHearsOfEverySaveThatReachedTheFile) {
    engine::SettingsStore s(dir / "settings.json");
    int saves = 0;
    s.SetSavedHandler([&] { ++saves; });
    s.SetInt("Almazes", 1);
    ASSERT_TRUE(s.Save());
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(saves, 2);
    fs::create_directories(dir);
    std::ofstream(dir / "not-a-folder") << "x";
    s.SetFile(dir / "not-a-folder" / "settings.json");
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(saves, 2);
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

// A value of the wrong kind for the key it is read as is damage too: the file is kept aside as it
// was, said once, and that key starts from its default while the rest of the file is kept.
TEST_F(Store, AWronglyTypedValueIsKeptAsideSaidOnceAndStartsFromItsDefault) {
    fs::create_directories(dir);
    fs::path file = dir / "settings.json";
    const std::string text = R"({"Almazes": "lots", "LevelsArray": "1|0", "CountRuns": 2, "Name": 7})";
    std::ofstream(file) << text;
    engine::Log::ClearRecent();
    engine::SettingsStore s(file);
    EXPECT_FALSE(s.setAside()) << "the file reads as a store";
    EXPECT_EQ(s.GetInt("Almazes", 0), 0);
    EXPECT_EQ(s.GetInt("Almazes", 0), 0);
    ASSERT_TRUE(s.setAside());
    EXPECT_EQ(*engine::ReadFileText(*s.setAside()), text) << "what was there is kept";
    ASSERT_EQ(engine::Log::Recent().size(), 1u) << "said once";
    EXPECT_NE(engine::Log::Recent()[0].text.find(file.string()), std::string::npos);
    EXPECT_NE(engine::Log::Recent()[0].text.find("'Almazes'"), std::string::npos);
    EXPECT_EQ(s.GetString("Name", "Ann"), "Ann") << "a number where a text belongs";
    EXPECT_EQ(engine::Log::Recent().size(), 2u);
    EXPECT_EQ(s.GetString("LevelsArray"), "1|0");
    EXPECT_EQ(s.GetInt("CountRuns", 1), 2);
    s.SetInt("Almazes", 5);
    ASSERT_TRUE(s.Save());
    engine::SettingsStore again(file);
    EXPECT_EQ(again.GetInt("Almazes", 0), 5);
    EXPECT_EQ(again.GetString("LevelsArray"), "1|0");
    EXPECT_FALSE(again.HasKey("Name"));
    fs::remove(*s.setAside());
}

// A stored balance beyond the game's integers is not read as 0 without a word: it is a value of the
// wrong kind like any other.
TEST_F(Store, AWholeNumberThatDoesNotFitIsKeptAsideAndSaidOnce) {
    fs::create_directories(dir);
    fs::path file = dir / "settings.json";
    const std::string text = R"({"Almazes": 99999999999, "CountRuns": 3})";
    std::ofstream(file) << text;
    engine::Log::ClearRecent();
    engine::SettingsStore s(file);
    EXPECT_EQ(s.GetInt("Almazes", 0), 0);
    EXPECT_EQ(s.GetInt("Almazes", 0), 0);
    ASSERT_TRUE(s.setAside());
    EXPECT_EQ(*engine::ReadFileText(*s.setAside()), text);
    ASSERT_EQ(engine::Log::Recent().size(), 1u);
    EXPECT_NE(engine::Log::Recent()[0].text.find("'Almazes'"), std::string::npos);
    EXPECT_EQ(s.GetInt("CountRuns", 1), 3);
    fs::remove(*s.setAside());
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

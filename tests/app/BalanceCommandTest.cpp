// `holdout balance` over the first two levels, each cut to two short waves
// (tests/fixtures/balance), four seeds in both configurations: the shape of what it prints and
// writes, not its figures.
#include "tests/support/HoldoutRun.h"
#include "tests/support/ScratchDir.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class Balance : public ::testing::Test {
protected:
    test::RunResult Run(const std::string& options) {
        return test::RunHoldout("balance --data " HOLDOUT_SOURCE_DIR "/tests/fixtures/balance --csv " +
                                (dir / "balance.csv").string() + " --chart " +
                                (dir / "balance.png").string() + " " + options);
    }
    std::vector<std::string> Lines(const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    test::ScratchDir scratch{"balance"};
    const fs::path& dir = scratch.path();
};

TEST_F(Balance, PrintsATableAConfigurationAndWritesTheCsvAndTheChart) {
    test::RunResult r = Run("--levels 1-2 --seeds 4 --jobs 4");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const char* configuration : {"no upgrades or spells: 1 player and 3 partners, 4 seeds a level",
                                      "every upgrade and spell: 1 player and 3 partners, 4 seeds a level"}) {
        size_t at = r.output.find(configuration);
        ASSERT_NE(at, std::string::npos) << r.output;
        std::istringstream table(r.output.substr(at));
        std::string title, header, first, second;
        std::getline(table, title);
        std::getline(table, header);
        std::getline(table, first);
        std::getline(table, second);
        EXPECT_NE(header.find("victory after"), std::string::npos) << header;
        EXPECT_NE(header.find("wave at defeat"), std::string::npos) << header;
        EXPECT_NE(header.find("diamonds"), std::string::npos) << header;
        EXPECT_NE(header.find("kills"), std::string::npos) << header;
        const std::regex row(R"(\s+(\d+)\s+Game_level(\d+)\s+(\d)/4\s+[\d.]+ %.*)");
        std::smatch m;
        ASSERT_TRUE(std::regex_match(first, m, row)) << first;
        EXPECT_EQ(m[1], "1");
        ASSERT_TRUE(std::regex_match(second, m, row)) << second;
        EXPECT_EQ(m[1], "2");
    }
    EXPECT_NE(r.output.find("16 runs in"), std::string::npos) << r.output;

    std::vector<std::string> csv = Lines(dir / "balance.csv");
    ASSERT_EQ(csv.size(), 5u);
    EXPECT_EQ(csv[0], "configuration,level,scene,runs,wins,defeats,win_percent,mean_victory_seconds,"
                      "mean_defeat_wave,waves,mean_diamonds,mean_kills");
    const std::regex line(
        R"((none|upgrades),([12]),Game_level\2,4,\d,\d,[\d.]+,[\d.]+,[\d.]+,2,[\d.]+,[\d.]+)");
    for (size_t i = 1; i < csv.size(); ++i) EXPECT_TRUE(std::regex_match(csv[i], line)) << csv[i];

    // A PNG of the chart's size: the signature, then the header's width and height.
    std::ifstream png(dir / "balance.png", std::ios::binary);
    std::vector<unsigned char> head(24);
    ASSERT_TRUE(png.read(reinterpret_cast<char*>(head.data()), 24));
    EXPECT_EQ(std::string(head.begin() + 1, head.begin() + 4), "PNG");
    auto word = [&](int at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 |
               head[at + 3];
    };
    EXPECT_EQ(word(16), 1100u);
    EXPECT_EQ(word(20), 560u);
}

TEST_F(Balance, RefusesLevelsOutsideTheListWithAClearLine) {
    for (const char* levels : {"0", "11", "3-2", "one"}) {
        test::RunResult r = Run(std::string("--levels ") + levels + " --seeds 1");
        EXPECT_EQ(r.exitCode, 2) << levels << ": " << r.output;
        EXPECT_NE(r.output.find("holdout balance: --levels"), std::string::npos) << r.output;
    }
}

} // namespace

// `holdout balance` over the first two levels, each cut to two short waves
// (tests/fixtures/balance), four seeds in both configurations: the shape of what it prints and
// writes, not its figures.
#include "tests/support/HoldoutRun.h"
#include "tests/support/ScratchDir.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the command on the fixture data and has it write both files into a scratch directory, where
// the tests then look for them.
class Balance : public ::testing::Test {
protected:
    test::RunResult Run(const std::string& options) {
        return test::RunHoldout("balance --data " HOLDOUT_SOURCE_DIR "/tests/fixtures/balance --csv " +
                                (dir / "balance.csv").string() + " --chart " +
                                (dir / "balance.png").string() + " " + options);
    }
    std::vector<std::string> Lines(const fs::path& file) {
        // A file that cannot be opened gives an empty list, so a missing CSV fails at the check of
        // its size.
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Must stay above dir, which is a reference to this object's path and is initialised after it.
    test::ScratchDir scratch{"balance"};
    const fs::path& dir = scratch.path();
};

TEST_F(Balance, PrintsATableAConfigurationAndWritesTheCsvAndTheChart) {
    test::RunResult r = Run("--levels 1-2 --seeds 4 --jobs 4");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const char* configuration : {"no upgrades or spells: 1 player and 3 partners, 4 seeds a level",
                                      "every upgrade and spell: 1 player and 3 partners, 4 seeds a level"}) {
        // The heading marks where a configuration's table begins; cutting the output there makes
        // the next four lines the title, the column header and one row for each level.
        size_t at = r.output.find(configuration);
        // Has to stop the test, as substr would throw on npos.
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
        for (auto [line, level] : {std::pair{first, 1}, std::pair{second, 2}}) {
            std::istringstream fields(line);
            int number = 0, runs = 0, wins = 0;
            std::string scene, won;
            // Fields are split at white space, so the wins must be printed as one word: "3/4" is
            // read below as 3 wins in 4 runs.
            ASSERT_TRUE(fields >> number >> scene >> won) << line;
            EXPECT_EQ(number, level) << line;
            EXPECT_EQ(scene, "Game_level" + std::to_string(level));
            ASSERT_EQ(std::sscanf(won.c_str(), "%d/%d", &wins, &runs), 2) << line;
            EXPECT_EQ(runs, 4);
            EXPECT_LE(wins, 4);
            EXPECT_NE(line.find(" %"), std::string::npos) << line;
        }
    }
    // Two configurations, two levels and four seeds make 2 * 2 * 4 = 16.
    EXPECT_NE(r.output.find("16 runs in"), std::string::npos) << r.output;

    std::vector<std::string> csv = Lines(dir / "balance.csv");
    // The header and a row for each of two levels in two configurations: 1 + 2 * 2.
    ASSERT_EQ(csv.size(), 5u);
    EXPECT_EQ(csv[0], "configuration,level,scene,runs,wins,defeats,win_percent,mean_victory_seconds,"
                      "mean_defeat_wave,waves,mean_diamonds,mean_kills");
    for (size_t i = 1; i < csv.size(); ++i) {
        std::vector<std::string> cells;
        std::istringstream row(csv[i]);
        // A plain split at commas, without quoting. An empty last cell would not be pushed, so
        // such a row comes out one cell short and fails the count below.
        for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
        ASSERT_EQ(cells.size(), 12u) << csv[i];
        EXPECT_TRUE(cells[0] == "none" || cells[0] == "upgrades") << csv[i];
        EXPECT_EQ(cells[2], "Game_level" + cells[1]) << csv[i];
        EXPECT_EQ(cells[3], "4") << csv[i];
        EXPECT_EQ(cells[9], "2") << "the waves of the cut tables: " << csv[i];
        // The figures depend on the balance, so only their sign is checked; stod throws on a cell
        // that does not start with a number, which fails the test too.
        for (size_t c : {4u, 5u, 6u, 7u, 8u, 10u, 11u}) EXPECT_GE(std::stod(cells[c]), 0) << csv[i];
    }

    // A PNG of the chart's size: the signature, then the header's width and height.
    std::ifstream png(dir / "balance.png", std::ios::binary);
    std::vector<unsigned char> head(24);
    ASSERT_TRUE(png.read(reinterpret_cast<char*>(head.data()), 24));
    // Byte 0 of the signature is not a letter; the name stands in bytes 1 to 3.
    EXPECT_EQ(std::string(head.begin() + 1, head.begin() + 4), "PNG");
    auto word = [&](int at) {
        // PNG stores numbers with the highest byte first: 0, 0, 4, 76 is 4 * 256 + 76 = 1100. The
        // casts keep the shift by 24 out of signed arithmetic.
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 |
               head[at + 3];
    };
    EXPECT_EQ(word(16), 1100u);
    EXPECT_EQ(word(20), 560u);
}

TEST_F(Balance, RefusesLevelsOutsideTheListWithAClearLine) {
    // Two single numbers outside the list, a range that runs backwards and a word; each has to end
    // with exit code 2 and a message naming the option.
    for (const char* levels : {"0", "11", "3-2", "one"}) {
        test::RunResult r = Run(std::string("--levels ") + levels + " --seeds 1");
        EXPECT_EQ(r.exitCode, 2) << levels << ": " << r.output;
        EXPECT_NE(r.output.find("holdout balance: --levels"), std::string::npos) << r.output;
    }
}

} // namespace

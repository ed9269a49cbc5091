#pragma once

#include "app/WaveReport.h"

#include <ostream>
#include <string>
#include <vector>

namespace holdout {

// One level played once by the simulator for the balance measurement.
struct BalanceRun {
    bool upgrades = false; // every weapon upgrade and every spell bought
    int level = 0;         // 1-based place in the level list
    std::string scene;
    uint64_t seed = 0;
    LevelOutcome outcome;
};

// What the runs of one level in one configuration add up to.
struct BalanceRow {
    bool upgrades = false;
    int level = 0;
    std::string scene;
    int runs = 0, wins = 0, defeats = 0;
    int waves = 0;
    double winPercent = 0;
    double meanVictorySeconds = 0; // over the wins; 0 without any
    double meanDefeatWave = 0;     // over the defeats; 0 without any
    double meanDiamonds = 0, meanKills = 0;
};

// Rows by configuration (without upgrades first), then by level.
std::vector<BalanceRow> Summarise(const std::vector<BalanceRun>& runs);

// A table a configuration, a row a level.
void PrintBalanceTables(std::ostream& out, const std::vector<BalanceRow>& rows, int players, int seeds);

// The rows as comma-separated values with a header line.
void WriteBalanceCsv(std::ostream& out, const std::vector<BalanceRow>& rows);

// The name of a configuration in tables, files and the chart.
const char* ConfigurationName(bool upgrades);

} // namespace holdout

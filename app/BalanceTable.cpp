/*
 * Condenses single runs into one row for each configuration and level, and writes such rows as
 * text tables or CSV. Summarise counts and sums in a first pass and divides in a second, so both
 * writers get finished percentages and means. They print the rows in the order given, and the flag
 * that splits the configurations also picks their names.
 */
#include "app/BalanceTable.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

namespace holdout {

const char* ConfigurationName(bool upgrades) {
    return upgrades ? "every upgrade and spell" : "no upgrades or spells";
}

std::vector<BalanceRow> Summarise(const std::vector<BalanceRun>& runs) {
    // The ordered map gives the promised order of the rows: false sorts before true, then the
    // levels ascend, whatever the order of the runs.
    std::map<std::pair<bool, int>, BalanceRow> rows;
    // Running totals under the same keys as `rows`, kept apart because the rows hold means.
    std::map<std::pair<bool, int>, std::tuple<double, double, double, double>> sums;
    for (const BalanceRun& run : runs) {
        auto key = std::make_pair(run.upgrades, run.level);
        BalanceRow& row = rows[key];
        auto& [victoryTime, defeatWave, diamonds, kills] = sums[key];
        row.upgrades = run.upgrades;
        row.level = run.level;
        row.scene = run.scene;
        row.waves = std::max(row.waves, run.outcome.waves);
        row.runs += 1;
        // Any other result counts as a run but as neither win nor defeat. Of 10 runs with 6
        // victories, 3 defeats and 1 unfinished, the win rate is 60 %.
        if (run.outcome.result == "victory") {
            row.wins += 1;
            victoryTime += run.outcome.time;
        } else if (run.outcome.result == "defeat") {
            row.defeats += 1;
            defeatWave += run.outcome.wave;
        }
        diamonds += run.outcome.diamonds;
        kills += run.outcome.kills;
    }
    std::vector<BalanceRow> out;
    for (auto& [key, row] : rows) {
        const auto& [victoryTime, defeatWave, diamonds, kills] = sums[key];
        // A row exists only once a run was added to it, so `runs` is at least 1 here. Wins and
        // defeats can be 0 and are tested before dividing.
        row.winPercent = 100.0 * row.wins / row.runs;
        row.meanVictorySeconds = row.wins ? victoryTime / row.wins : 0;
        row.meanDefeatWave = row.defeats ? defeatWave / row.defeats : 0;
        row.meanDiamonds = diamonds / row.runs;
        row.meanKills = kills / row.runs;
        out.push_back(row);
    }
    return out;
}

void PrintBalanceTables(std::ostream& out, const std::vector<BalanceRow>& rows, int players, int seeds) {
    char line[256];
    for (bool upgrades : {false, true}) {
        // The header waits for the first matching row, so a configuration that was not measured
        // prints nothing.
        bool header = false;
        for (const BalanceRow& row : rows) {
            if (row.upgrades != upgrades) continue;
            if (!header) {
                std::snprintf(line, sizeof line, "\n%s: %d player%s and %d partner%s, %d seed%s a level\n",
                              ConfigurationName(upgrades), players, players == 1 ? "" : "s", 4 - players,
                              4 - players == 1 ? "" : "s", seeds, seeds == 1 ? "" : "s");
                out << line;
                out << "level  scene            won            victory after   wave at defeat   diamonds    "
                       "kills\n";
                header = true;
            }
            // The dash stays when there is no win or no defeat to average; a 0 would look like a
            // measured value.
            char victory[32] = "-", defeat[32] = "-";
            if (row.wins) std::snprintf(victory, sizeof victory, "%.0f s", row.meanVictorySeconds);
            if (row.defeats)
                std::snprintf(defeat, sizeof defeat, "%.1f of %d", row.meanDefeatWave, row.waves);
            // The column widths match the header line above, so the two have to be changed
            // together.
            std::snprintf(line, sizeof line, "%5d  %-15s %3d/%-3d %5.1f %%  %13s   %14s   %8.1f  %7.1f\n",
                          row.level, row.scene.c_str(), row.wins, row.runs, row.winPercent, victory, defeat,
                          row.meanDiamonds, row.meanKills);
            out << line;
        }
    }
}

void WriteBalanceCsv(std::ostream& out, const std::vector<BalanceRow>& rows) {
    out << "configuration,level,scene,runs,wins,defeats,win_percent,mean_victory_seconds,mean_defeat_wave,"
           "waves,"
           "mean_diamonds,mean_kills\n";
    char line[256];
    for (const BalanceRow& row : rows) {
        // Unlike the tables, a mean without wins or defeats is written as 0, which keeps the
        // columns numeric; the `wins` and `defeats` columns tell the cases apart.
        std::snprintf(line, sizeof line, "%s,%d,%s,%d,%d,%d,%.1f,%.1f,%.2f,%d,%.1f,%.1f\n",
                      row.upgrades ? "upgrades" : "none", row.level, row.scene.c_str(), row.runs, row.wins,
                      row.defeats, row.winPercent, row.meanVictorySeconds, row.meanDefeatWave, row.waves,
                      row.meanDiamonds, row.meanKills);
        out << line;
    }
}

} // namespace holdout

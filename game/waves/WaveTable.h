#pragma once

#include "game/shell/IniParser2.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace holdout {

// Reads a level's wave table: eight sections "<Row>_<W>" with the keys y1 .. yW, W taken from the
// first section's name. Every problem is one message that names the resource and what is wrong,
// because a level cannot run on half a table.
class WaveTable {
public:
    static constexpr size_t kRowCount = 8;
    static constexpr std::array<const char*, kRowCount> kRowNames{
        "MaxObjects",   "MaxDifficul",  "CountSpawnPoints", "Zomb1ToSpawn",
        "Zomb2ToSpawn", "Zomb3ToSpawn", "Zomb4ToSpawn",     "Zomb5ToSpawn"};
    // What a level can hold: a table past these is refused, so no count it gives can run the
    // level's sums out of range or size its rows beyond reason.
    static constexpr int kMostWaves = 1000;
    static constexpr std::array<int, kRowCount> kRowLargest{10000, 1000000, 100,   10000,
                                                            10000, 10000,   10000, 10000};

    struct Result {
        std::unique_ptr<IniParser2> table;
        int waves = 0;
        std::array<std::vector<int>, kRowCount> rows;
        // Set when the table cannot be used; then nothing else is.
        std::optional<std::string> error;
    };

    static Result Read(const std::string& resource);

    // The number a section name carries after its first underscore (up to a second one).
    static std::optional<int> WavesInSectionName(const std::string& section);
};

} // namespace holdout

#pragma once

#include <string>
#include <vector>

namespace holdout {

// What `holdout check-data` finds wrong with one file.
struct DataProblem {
    std::string file; // as the designer opens it
    int line = 1;
    std::string what;

    std::string Text() const { return file + ":" + std::to_string(line) + ": " + what; }
};

// Reads every scene, template, wave table, language table, skeleton, sound and sprite of the data
// the game would see (the packaged data with the overlays already added) with the game's own
// readers, without running the game, and lists each problem once.
std::vector<DataProblem> CheckData();

} // namespace holdout

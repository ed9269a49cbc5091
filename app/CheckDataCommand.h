#pragma once

#include <CLI/CLI.hpp>

namespace holdout {

// `holdout check-data [DIR]`: the level designer's checker of the data, printing each problem as
// `file:line: what is wrong` and exiting with status 1 when there is any.
void AddCheckDataCommand(CLI::App& app);

} // namespace holdout

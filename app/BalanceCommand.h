#pragma once

#include <CLI/CLI.hpp>

namespace holdout {

// `holdout balance`: plays the chosen levels on the autopilot over many seeds, in parallel
// processes of the simulator, and reports how often each is won, as tables, CSV and a chart.
void AddBalanceCommand(CLI::App& app);

} // namespace holdout

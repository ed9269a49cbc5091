#pragma once

#include <CLI/CLI.hpp>

namespace holdout {

// `holdout sim`: runs the game headless at a fixed frame time, as fast as the machine allows.
void AddSimCommand(CLI::App& app);

} // namespace holdout

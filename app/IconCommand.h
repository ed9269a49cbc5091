#pragma once

#include <CLI/CLI.hpp>

namespace holdout {

// `holdout icon FILE`: writes the game's icon as a PNG, for the desktop entry of an installation.
void AddIconCommand(CLI::App& app);

} // namespace holdout

#pragma once

#include <CLI/CLI.hpp>

namespace holdout {

// `holdout play`: the game in a desktop window; with --frames and --screenshot it draws a fixed
// number of frames, saves the last one as PNG and exits.
void AddPlayCommand(CLI::App& app);

} // namespace holdout

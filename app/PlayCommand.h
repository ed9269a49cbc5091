#pragma once

#include <CLI/CLI.hpp>

namespace holdout {

// `holdout play`: the game in a desktop window; with --frames and --screenshot it draws a fixed
// number of frames, saves the last one as PNG and exits. Also `holdout has-window`, which tells
// scripts whether a window can be opened here.
void AddPlayCommand(CLI::App& app);

} // namespace holdout

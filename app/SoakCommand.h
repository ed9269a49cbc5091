#pragma once

#include <CLI/CLI.hpp>

namespace holdout {

// `holdout soak`: plays level after level in one process, as a long session would (the menu, a
// level, a restart, back to the menu, the next level), each hero 1 on the autopilot, and prints
// the resident memory after each, so that the sanitizer build shows what a long run leaks or breaks.
void AddSoakCommand(CLI::App& app);

} // namespace holdout

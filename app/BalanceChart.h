#pragma once

#include "app/BalanceTable.h"

#include <string>
#include <vector>

namespace holdout {

// Draws the share of runs won per level, a bar for each configuration measured, with the marks
// the curve is held to (the first level, and `lastLevel`, the last of the list), as a PNG picture.
// Returns false when the file cannot be written.
bool DrawBalanceChart(const std::vector<BalanceRow>& rows, int lastLevel, const std::string& subtitle,
                      const std::string& file);

} // namespace holdout

#pragma once

#include "game/shell/SparkleAt.h"

#include <string>
#include <vector>

namespace holdout {

class GeneralScr;

// What every purchase paid in diamonds between levels does once the price has come off: the
// balance and the changed progress array are written to the store at once, so that nothing bought
// is lost if the program stops.
void StoreDiamondPurchase(const GeneralScr& general, const std::string& arrayKey,
                          const std::vector<int>& array);

} // namespace holdout

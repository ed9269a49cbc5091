#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace holdout {

class GeneralScr;

// What every purchase paid in diamonds between levels does once the price has come off: the
// balance and the changed progress array are written to the store at once, so that nothing bought
// is lost if the program stops.
void StoreDiamondPurchase(const GeneralScr& general, const std::string& arrayKey,
                          const std::vector<int>& array);

// The purchase's sparkle made from `effect` on the interface ("Canvas"), where `position` is.
void SparkleAt(const engine::GameObject& effect, engine::Vec3 position);

} // namespace holdout

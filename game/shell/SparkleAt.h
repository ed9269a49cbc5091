#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace holdout {

// A sparkle made from `effect` on the interface ("Canvas"), where `position` is: the diamonds of a
// purchase or of a reward arriving.
void SparkleAt(const engine::GameObject& effect, engine::Vec3 position);

} // namespace holdout

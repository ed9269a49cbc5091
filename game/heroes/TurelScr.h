#pragma once

#include "engine/core/Component.h"

namespace holdout {

// A placed turret: faces its builder's side and fires at the nearest zombie there within range.
class TurelScr : public engine::Behaviour {
public:
    bool IsFlip = false;
};

} // namespace holdout

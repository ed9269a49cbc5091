#pragma once

#include "engine/core/Component.h"

namespace holdout {

// A one-shot figure (a splash, a puff) that removes itself once its skeleton's animation on
// track 0 has played through; a looping one goes at the end of its first cycle.
class SkeletonAnimEnd : public engine::Behaviour {
public:
    void Update() override;
};

} // namespace holdout

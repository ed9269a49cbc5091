#pragma once

#include "engine/core/Component.h"

namespace holdout {

// Keeps its object alive across scene loads, as the controller keeps "GeneralObj": the copy a
// return to the menu brings along, named like the one already kept, removes itself at creation.
// The frame-rate canvas "FpsCanvas" carries it.
class SurviveScenesScr : public engine::Behaviour {
public:
    bool first = false;

    void Awake() override;
};

} // namespace holdout

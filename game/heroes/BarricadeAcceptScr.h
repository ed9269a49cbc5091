#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace holdout {

class HeroScr;

// The on-screen button that confirms a hero's construction preview.
class BarricadeAcceptScr : public engine::Behaviour {
public:
    engine::Ref<HeroScr> parent;

    // Bound to the button's click.
    void OnClick();
};

} // namespace holdout

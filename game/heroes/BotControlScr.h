#pragma once

#include "engine/core/Component.h"

namespace holdout {

// The computer-controlled partner: decides where its hero goes and walks it there in place of a
// joystick.
class BotControlScr : public engine::Behaviour {
public:
    // Squared sight distance (680 units), also the hero's own sight test for a partner.
    float DistanceToSeeZombie = 462400;
};

} // namespace holdout

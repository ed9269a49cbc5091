#pragma once

#include "engine/core/Component.h"

namespace holdout {

// Nothing pauses yet: this says when the player asked for the pause (Escape, a gamepad's Start),
// so the request can be seen to reach the game.
class DemoPauseNotice final : public engine::Behaviour {
public:
    int Requests = 0;

    void Update() override;
};

} // namespace holdout

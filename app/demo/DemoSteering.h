#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace holdout {

// Walks its object by a player's axes (keys, gamepad and on-screen joystick alike), Speed units
// a second at full deflection, and says where it came to rest each time it stops.
class DemoSteering final : public engine::Behaviour {
public:
    float Speed = 200;
    std::string HorizontalAxis = "Horizontal";
    std::string VerticalAxis = "Vertical";

    void Update() override;

private:
    bool moving_ = false;
};

} // namespace holdout

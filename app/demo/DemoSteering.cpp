/*
 * Reads two named axes on each update, moves the object by them and keeps whether it was moving,
 * so the resting place is printed once, on the first update with both axes at zero.
 */
#include "app/demo/DemoSteering.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

#include <cstdio>

using holdout::DemoSteering;

HOLDOUT_REFLECT(DemoSteering) {
    type.Field("Speed", &DemoSteering::Speed)
        .Field("HorizontalAxis", &DemoSteering::HorizontalAxis)
        .Field("VerticalAxis", &DemoSteering::VerticalAxis);
}

namespace holdout {

void DemoSteering::Update() {
    engine::Vec2 axes{engine::Input::GetAxis(HorizontalAxis), engine::Input::GetAxis(VerticalAxis)};
    bool moving = axes.x != 0 || axes.y != 0;
    engine::Vec3 p = transform().position();
    if (moving) {
        float step = Speed * world().time().deltaTime;
        // The axes are applied separately: both at 1 with Speed 200 give about 283 units a second
        // diagonally.
        p.x += axes.x * step;
        p.y += axes.y * step;
        transform().SetPosition(p);
    } else if (moving_) {
        std::printf("%s stops at (%.0f, %.0f)\n", gameObject().name().c_str(), p.x, p.y);
        std::fflush(stdout);
    }
    moving_ = moving;
}

} // namespace holdout

#pragma once

#include "engine/core/Math.h"

#include <optional>

namespace holdout {

// One frame of a partner's walk as decided, before anything moves: where it heads, how fast and
// which way it turns. Whatever steers a hero by the partner's choices (the partner itself, or an
// autopilot pushing a human hero's axes) applies it in its own way.
struct BotStep {
    enum class Mode {
        Stand,    // nothing to do: stay
        BackAway, // a zombie is too close: walk off on the far side
        ToTarget, // walk to the chosen point (a drop box, or a spot among the placed items)
        LineUp,   // step up or down onto the nearest zombie's line so that straight shots hit
    };

    Mode mode = Mode::Stand;
    // The point walked straight towards this frame (unused while standing).
    engine::Vec3 goal;
    // Units per second.
    float speed = 0;
    // The x of the point the figure turns to face, when it turns this frame.
    std::optional<float> faceX;

    bool walks() const { return mode != Mode::Stand; }
    // The unit direction from `from` towards the goal in the ground plane, zero while standing or
    // once there: what a joystick would be pushed to.
    engine::Vec2 Heading(engine::Vec3 from) const {
        return walks() ? (goal - from).xy().Normalized() : engine::Vec2{};
    }
};

} // namespace holdout

#pragma once

#include "engine/core/Component.h"

namespace holdout {

// Ends an effect drawn frame by frame: its frame animation calls AnimationEnd by name from an
// event placed at the animation's last frame (scene or template data).
class AnimEnd : public engine::Behaviour {
public:
    void AnimationEnd();
};

} // namespace holdout

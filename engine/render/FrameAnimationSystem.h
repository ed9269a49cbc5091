#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <vector>

namespace engine {

class FrameAnimation;

// Moves every enabled frame animation of an active object on by the frame time, in the frame's
// animation phase.
class FrameAnimationSystem : public EngineSystem {
public:
    void Add(FrameAnimation& animation);
    void Animate(World& world) override;

private:
    std::vector<Ref<FrameAnimation>> animations_;
};

} // namespace engine

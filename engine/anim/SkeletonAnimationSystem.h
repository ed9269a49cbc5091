#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <vector>

namespace engine {

class SkeletonAnimation;

// Advances every self-driven skeleton animation of a world in the frame's animation phase and
// keeps the list the renderer draws their meshes from.
class SkeletonAnimationSystem : public EngineSystem {
public:
    void Add(SkeletonAnimation& animation);
    // Live animations in creation order, including disabled and hand-driven ones.
    std::vector<SkeletonAnimation*> animations() const;

    void Animate(World& world) override;

private:
    std::vector<Ref<SkeletonAnimation>> animations_;
};

} // namespace engine

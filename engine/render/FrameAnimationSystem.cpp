/*
 * Keeps references to the frame animations that registered themselves and, once per frame, drops
 * the dead ones and advances the others by the frame's delta time.
 */
#include "engine/render/FrameAnimationSystem.h"

#include "engine/render/FrameAnimation.h"

namespace engine {

void FrameAnimationSystem::Add(FrameAnimation& animation) {
    animations_.emplace_back(&animation);
}

void FrameAnimationSystem::Animate(World& world) {
    std::erase_if(animations_, [](const Ref<FrameAnimation>& a) { return a == nullptr; });
    float dt = world.time().deltaTime;
    // Those made by an event during this pass start next frame.
    size_t n = animations_.size();
    // Goes by index because an event may add an animation, and growing the vector would invalidate
    // iterators.
    for (size_t i = 0; i < n; ++i) {
        FrameAnimation* a = animations_[i].get();
        if (!a || !a->isActiveAndEnabled() || world.HeldStill(a->gameObject())) continue;
        world.Guarded(*a, "Animate", [&] { a->Advance(dt); });
    }
}

} // namespace engine

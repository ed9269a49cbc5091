/*
 * Entries are held through Ref handles; each Animate call purges those that have become null, then
 * advances the eligible ones and rebuilds their meshes.
 */
#include "engine/anim/SkeletonAnimationSystem.h"

#include "engine/anim/SkeletonAnimation.h"

namespace engine {

void SkeletonAnimationSystem::Add(SkeletonAnimation& animation) {
    animations_.emplace_back(&animation);
}

std::vector<SkeletonAnimation*> SkeletonAnimationSystem::animations() const {
    std::vector<SkeletonAnimation*> out;
    for (const auto& a : animations_)
        if (SkeletonAnimation* p = a.get()) out.push_back(p);
    return out;
}

void SkeletonAnimationSystem::Animate(World& world) {
    std::erase_if(animations_, [](const Ref<SkeletonAnimation>& a) { return a == nullptr; });
    float dt = world.time().deltaTime;
    // Index loop: an event handler may create more animated objects; they start next frame.
    size_t n = animations_.size();
    for (size_t i = 0; i < n; ++i) {
        // Fetched and null-checked on every pass: a handler run for an earlier entry may destroy
        // this animation, or add one and make the vector reallocate.
        SkeletonAnimation* a = animations_[i].get();
        if (!a || a->manualAdvance || !a->isActiveAndEnabled() || !a->skeletonData) continue;
        if (world.HeldStill(a->gameObject())) continue;
        world.Guarded(*a, "Animate", [&] {
            a->Advance(dt);
            a->UpdateMesh();
        });
    }
}

} // namespace engine

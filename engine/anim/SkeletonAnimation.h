#pragma once

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonMesh.h"
#include "engine/anim/SkeletonMeshBuilder.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace engine {

// An animated skeleton on a scene object: its pose, what plays on it, and the mesh of the pose.
// Unless `manualAdvance` is set or the component is disabled, it moves on by the frame time in
// the animation phase of every frame; otherwise whoever drives it calls Advance and UpdateMesh.
// Disabling it keeps its skeleton, state and mesh as they are.
class SkeletonAnimation : public Component {
public:
    // Set by the scene designer. The skin, animation, loop flag and time scale are where a fresh
    // start begins; flip, tint and sorting order are read every time the mesh is built.
    Asset<SkeletonData> skeletonData;
    std::string initialSkin;
    std::string animationName;
    bool loop = true;
    float timeScale = 1;
    bool flipX = false;
    Color color;
    int sortingOrder = 0;
    bool manualAdvance = false;

    void Awake() override;

    // Builds the skeleton and its animation state from skeletonData, poses it and builds its mesh,
    // so the first pose shows at once. Without `overwrite` an existing skeleton is kept.
    void Initialize(bool overwrite);
    // Replaces the skeleton data and starts from scratch (the old skeleton, state and event
    // subscriptions are dropped).
    void SetSkeletonData(Asset<SkeletonData> data);
    bool initialized() const { return skeleton_ != nullptr; }

    // Both initialise on first use and throw std::logic_error when there is no skeleton data.
    Skeleton& skeleton();
    AnimationState& state();
    // state().PlayingOnFirstTrack(), kept in the component by its state: figures are asked about
    // it every frame and every contact. Initialises on first use as state() does.
    const AnimationState::Playing& playing() {
        if (!state_) Initialize(false);
        return playing_;
    }

    ~SkeletonAnimation() override;

    // Shows the skin's pictures at once: the slots go back to their setup pose.
    void SetSkin(const std::string& name);
    const std::string& skinName() const;

    // Moves the animation on (delivering its events) and poses the skeleton.
    void Advance(float seconds);
    // Rebuilds the mesh of the current pose.
    void UpdateMesh();
    // The last built pose, placed where the object is now, with the current flip, tint and order.
    const SkeletonMesh& mesh() const;

private:
    void RequireData() const;

    // Shared so an advance can finish when an event handler replaces them.
    std::shared_ptr<Skeleton> skeleton_;
    std::shared_ptr<AnimationState> state_;
    AnimationState::Playing playing_; // state_'s mirror
    SkeletonMesh pose_;               // skeleton space
    // The pose placed in the world, redone when the placement changes or the pose is rebuilt.
    mutable SkeletonMesh placed_;
    mutable SkeletonMeshPlacement placedWith_;
    mutable bool placedStale_ = true;
};

} // namespace engine

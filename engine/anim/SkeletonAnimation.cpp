/*
 * Ties a skeleton, its animation state and two meshes to a scene object. Advance moves the state
 * on and poses the skeleton, UpdateMesh turns that pose into a mesh in skeleton space, and mesh()
 * places it in the world when asked. UpdateMesh must therefore follow Advance for a new pose to be
 * seen. Most entry points call Initialize(false) first, so the component also works before Awake
 * has run.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/anim/SkeletonAnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

#include <stdexcept>

namespace engine {

HOLDOUT_REFLECT(SkeletonAnimation) {
    type.Field("skeletonData", &SkeletonAnimation::skeletonData)
        .Field("initialSkin", &SkeletonAnimation::initialSkin)
        .Field("animationName", &SkeletonAnimation::animationName)
        .Field("loop", &SkeletonAnimation::loop)
        .Field("timeScale", &SkeletonAnimation::timeScale)
        .Field("flipX", &SkeletonAnimation::flipX)
        .Field("color", &SkeletonAnimation::color)
        .Field("sortingOrder", &SkeletonAnimation::sortingOrder)
        .Field("manualAdvance", &SkeletonAnimation::manualAdvance);
}

SkeletonAnimation::~SkeletonAnimation() {
    // The state is shared and can outlive the component, so it must stop writing to playing_.
    if (state_) state_->MirrorFirstTrackInto(nullptr);
}

void SkeletonAnimation::Awake() {
    world().RequireSystem<SkeletonAnimationSystem>().Add(*this);
    if (skeletonData) Initialize(false);
}

void SkeletonAnimation::RequireData() const {
    if (!skeletonData)
        throw std::logic_error("the skeleton animation on '" + gameObject().name() +
                               "' has no skeleton data");
}

void SkeletonAnimation::Initialize(bool overwrite) {
    if (skeleton_ && !overwrite) return;
    // Checked before anything is replaced, so a call without data throws and leaves an existing
    // skeleton and state as they were.
    RequireData();
    skeleton_ = std::make_shared<Skeleton>(skeletonData.data);
    // An advance in progress may still hold the old state: it must not write here any more.
    if (state_) state_->MirrorFirstTrackInto(nullptr);
    state_ = std::make_shared<AnimationState>(skeletonData.data);
    state_->MirrorFirstTrackInto(&playing_);
    state_->TimeScale = timeScale;
    pose_.Clear();
    placed_.Clear();
    placedStale_ = true;
    // A misnamed skin or animation is reported, but the setup pose still shows.
    struct ShowPose {
        // The destructor runs on normal return and also when SetSkin or SetAnimation below throws,
        // so the pose and mesh are built either way.
        SkeletonAnimation& self;
        ~ShowPose() {
            self.Advance(0);
            self.UpdateMesh();
        }
    } show{*this};
    // The slots need no reset here: Apply, reached through ShowPose, starts from the setup pose
    // and so picks up this skin's pictures.
    if (!initialSkin.empty()) skeleton_->SetSkin(initialSkin);
    if (!animationName.empty()) state_->SetAnimation(0, animationName, loop);
}

void SkeletonAnimation::SetSkeletonData(Asset<SkeletonData> data) {
    skeletonData = std::move(data);
    Initialize(true);
}

Skeleton& SkeletonAnimation::skeleton() {
    Initialize(false);
    return *skeleton_;
}

AnimationState& SkeletonAnimation::state() {
    Initialize(false);
    return *state_;
}

void SkeletonAnimation::SetSkin(const std::string& name) {
    Skeleton& s = skeleton();
    s.SetSkin(name);
    s.SetSlotsToSetupPose();
}

const std::string& SkeletonAnimation::skinName() const {
    static const std::string none;
    return skeleton_ ? skeleton_->skinName() : none;
}

void SkeletonAnimation::Advance(float seconds) {
    Initialize(false);
    // This copy keeps the state alive through Update even if an event handler calls
    // Initialize(true) and replaces state_.
    std::shared_ptr<AnimationState> state = state_;
    state->Update(seconds);
    if (state != state_) return; // a handler started afresh, already posed
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::UpdateMesh() {
    Initialize(false);
    BuildSkeletonMesh(*skeleton_, pose_);
    // The placement comparison in mesh() cannot see that the pose changed, so the flag has to say
    // it.
    placedStale_ = true;
}

const SkeletonMesh& SkeletonAnimation::mesh() const {
    SkeletonMeshPlacement now{transform().localToWorld(), flipX, color, sortingOrder};
    // An object that stands still with an unchanged pose gets the cached mesh back; moving or
    // tinting it repeats only the placing, not the building of the pose.
    if (placedStale_ || !(now == placedWith_)) {
        PlaceSkeletonMesh(pose_, now, placed_);
        placedWith_ = now;
        placedStale_ = false;
    }
    return placed_;
}

} // namespace engine

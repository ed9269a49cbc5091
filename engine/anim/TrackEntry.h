#pragma once

#include "engine/anim/Animation.h"

#include <memory>

namespace engine {

// One animation played on a track of an animation state: what plays, whether it loops, how far
// it has come, and the entry it is fading in from.
class TrackEntry {
public:
    TrackEntry(int track, const Animation& animation, bool loop)
        : track_(track), animation_(&animation), loop_(loop) {}

    int TrackIndex() const { return track_; }
    const Animation& GetAnimation() const { return *animation_; }
    const std::string& AnimationName() const { return animation_->name; }
    bool Loop() const { return loop_; }
    float Duration() const { return animation_->duration; }

    // Seconds played (after the entry's own and the state's time scale); negative while a queued
    // entry's delay is still running down.
    float TrackTime() const { return trackTime_; }
    // Where in the animation the track time falls: wrapped when looping, held at the end otherwise.
    float AnimationTime() const;
    // True once the track time has reached the duration; a looping entry from the end of its
    // first cycle on.
    bool IsComplete() const { return trackTime_ >= animation_->duration; }

    float TimeScale = 1;

    float MixDuration() const { return mixDuration_; }
    float MixTime() const { return mixTime_; }
    const TrackEntry* MixingFrom() const { return mixingFrom_.get(); }

private:
    friend class AnimationState;

    int track_;
    const Animation* animation_;
    bool loop_;
    float trackTime_ = 0;
    // For a queued entry: the previous entry's track time at which this one takes over.
    float startAt_ = 0;
    float mixDuration_ = 0;
    float mixTime_ = 0;
    std::shared_ptr<TrackEntry> mixingFrom_;
};

} // namespace engine

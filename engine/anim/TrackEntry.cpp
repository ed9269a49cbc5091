/*
 * Converts track time into a position within the animation; looping 2.5 s over a 1 s animation
 * gives 0.5.
 */
#include "engine/anim/TrackEntry.h"

#include <cmath>

namespace engine {

float TrackEntry::AnimationTime() const {
    float d = animation_->duration;
    if (trackTime_ <= 0) return 0;
    if (!loop_ || d <= 0) return trackTime_ < d ? trackTime_ : d;
    return std::fmod(trackTime_, d);
}

} // namespace engine

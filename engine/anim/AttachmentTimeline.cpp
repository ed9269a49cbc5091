#include "engine/anim/AttachmentTimeline.h"

#include "engine/anim/Skeleton.h"

#include <algorithm>

namespace engine {

void AttachmentTimeline::AddKey(float time, int attachmentName) {
    times_.push_back(time);
    names_.push_back(attachmentName);
}

void AttachmentTimeline::Apply(Skeleton& skeleton, float time) const {
    // Before the first key the slot keeps what the setup pose gave it.
    if (times_.empty() || time < times_[0]) return;
    size_t key =
        static_cast<size_t>(std::upper_bound(times_.begin(), times_.end(), time) - times_.begin()) - 1;
    skeleton.SetAttachment(slot_, names_[key]);
}

} // namespace engine

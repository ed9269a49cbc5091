#pragma once

#include <vector>

namespace engine {

class Skeleton;

// Which picture a slot shows from each key on (-1 shows none). Attachments are named per slot;
// the number is the name's index in the slot's list, looked up in the skeleton's current skin.
class AttachmentTimeline {
public:
    explicit AttachmentTimeline(int slot) : slot_(slot) {}

    int slot() const { return slot_; }
    float lastTime() const { return times_.empty() ? 0 : times_.back(); }
    void AddKey(float time, int attachmentName);
    void Apply(Skeleton& skeleton, float time) const;

private:
    int slot_;
    std::vector<float> times_;
    std::vector<int> names_;
};

} // namespace engine

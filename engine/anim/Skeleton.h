#pragma once

#include "engine/anim/SkeletonData.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A bone's pose, local to its parent, and where that puts it in skeleton space.
struct Bone {
    const BoneData* data = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Affine2 world;
};

struct Slot {
    const SlotData* data = nullptr;
    int attachmentName = -1;                // index into data->attachmentNames, -1 for none
    const Attachment* attachment = nullptr; // that name in the current skin (or the default skin)
    Color color;
};

// One object's posable copy of a skeleton: bones, slots and the skin choosing their pictures.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);

    // The skin by name; throws std::invalid_argument naming the skeleton when there is none.
    // Slots keep their pictures until SetSlotsToSetupPose.
    void SetSkin(const std::string& name);
    const std::string& skinName() const;

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    // Shows attachment name `name` (an index into the slot's names, -1 for none) on slot `slot`.
    void SetAttachment(int slot, int name);

    void UpdateWorldTransform();

private:
    const Attachment* Resolve(int slot, int name) const;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    const Skin* skin_ = nullptr;
};

} // namespace engine

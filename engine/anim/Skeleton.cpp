/*
 * Holds the changeable pose of one object over shared, constant skeleton data. Setup poses and
 * timelines write the local values of bones and slots; UpdateWorldTransform then derives the world
 * matrices, so it must run after the local changes it is to show. The bone, slot and skin pointers
 * lead into the data that data_ keeps alive.
 */
#include "engine/anim/Skeleton.h"

#include <stdexcept>

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) bones_[i].data = &data_->bones[i];
    slots_.resize(data_->slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
    // The skin must be chosen before the setup pose, because setting an attachment looks its
    // picture up in skin_.
    skin_ = data_->DefaultSkin();
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    int i = data_->FindBoneIndex(name);
    return i < 0 ? nullptr : &bones_[i];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    int i = data_->FindSlotIndex(name);
    return i < 0 ? nullptr : &slots_[i];
}

void Skeleton::SetSkin(const std::string& name) {
    const Skin* skin = data_->FindSkin(name);
    if (!skin) throw std::invalid_argument("skeleton '" + data_->name + "' has no skin '" + name + "'");
    skin_ = skin;
}

const std::string& Skeleton::skinName() const {
    static const std::string none;
    return skin_ ? skin_->name : none;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones_) {
        b.x = b.data->x;
        b.y = b.data->y;
        b.rotation = b.data->rotation;
        b.scaleX = b.data->scaleX;
        b.scaleY = b.data->scaleY;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].color = slots_[i].data->color;
        // Going through SetAttachment looks the picture up again, which is how a newly set skin
        // reaches the slots.
        SetAttachment(static_cast<int>(i), slots_[i].data->attachment);
    }
}

void Skeleton::SetAttachment(int slot, int name) {
    Slot& s = slots_[slot];
    s.attachmentName = name;
    s.attachment = Resolve(slot, name);
}

const Attachment* Skeleton::Resolve(int slot, int name) const {
    if (name < 0) return nullptr;
    if (skin_)
        if (const Attachment* a = skin_->Find(slot, name)) return a;
    const Skin* fallback = data_->DefaultSkin();
    return fallback && fallback != skin_ ? fallback->Find(slot, name) : nullptr;
}

void Skeleton::UpdateWorldTransform() {
    // Parents must come before their children in bones_, since a child uses the world matrix
    // computed earlier in this pass. Without rotation or scaling, a parent at x 10 puts a child
    // with x 5 at 15.
    for (Bone& b : bones_) {
        Affine2 local = Affine2::FromTRS({b.x, b.y, 0}, b.rotation, {b.scaleX, b.scaleY, 1});
        b.world = b.data->parent < 0 ? local : bones_[b.data->parent].world * local;
    }
}

} // namespace engine

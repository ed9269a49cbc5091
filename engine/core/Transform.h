#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/MoveJournal.h"

#include <cstdint>
#include <vector>

namespace engine {

// Position, Z rotation (degrees, counter-clockwise) and scale, local to the parent. World values
// compose like this: position through the parent's full matrix, rotation by sum, scale by product.
class Transform final : public Component {
public:
    Vec3 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec3 s);

    Vec3 position() const;
    float rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(float degrees);
    void SetPositionAndRotation(Vec3 p, float degrees);

    // Local to world and back.
    const Affine2& localToWorld() const;
    Vec3 TransformPoint(Vec3 p) const { return localToWorld().Apply(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return localToWorld().Inverse().Apply(p); }
    Vec2 right() const { return Vec2{1, 0}.Rotated(rotation()); }
    Vec2 up() const { return Vec2{0, 1}.Rotated(rotation()); }

    Transform* parent() const { return parent_; }
    // With worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& other) const;
    Transform* root();

    ~Transform() override;

private:
    friend class GameObject;
    friend class World;
    friend class MoveJournal;

    void MarkDirty();
    void DetachFromParent();
    void Unlink(); // leaves the parent's child list without refreshing anything

    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Affine2 world_;
    mutable bool dirty_ = true;
    // Every child is dirty (and so every descendant): marking this node need not visit them.
    mutable bool childrenDirty_ = false;
    MoveJournal* journal_ = nullptr;            // the one watching this transform
    uint32_t listedAt_ = UINT32_MAX;            // its entry there while listed
    uint32_t journalKey_ = MoveJournal::kNoKey; // what the watcher files it under
};

} // namespace engine

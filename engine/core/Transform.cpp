#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>

namespace engine {

Transform::~Transform() {
    if (journal_) journal_->Unwatch(*this);
}

void Transform::MarkDirty() {
    // A dirty node's descendants are dirty already: none of them can have been brought up to
    // date without bringing this node up to date first. A watched dirty node is listed already.
    if (dirty_) return;
    dirty_ = true;
    if (journal_) journal_->List(*this);
    // A node moved again and again (pushed by a crowd, say) has its children still dirty from the
    // first time: they are not visited again until one of them is brought up to date.
    if (childrenDirty_) return;
    for (Transform* c : children_) c->MarkDirty();
    childrenDirty_ = true;
}

void Transform::SetLocalPosition(Vec3 p) {
    // Set where it stands already, bit for bit (a clamp that did not bite, say): nothing moves, so
    // neither it nor its parts go out of date and the collision layer has nothing to read again.
    if (std::memcmp(&p, &localPosition_, sizeof p) == 0) return;
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

const Affine2& Transform::localToWorld() const {
    if (dirty_) {
        Affine2 local = Affine2::FromTRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
        if (parent_) parent_->childrenDirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const {
    // A root's placement moves its origin by exactly its local position: nothing to work out.
    if (!parent_) return localPosition_;
    const Affine2& m = localToWorld();
    return {m.tx, m.ty, m.tz};
}

float Transform::rotation() const {
    float r = localRotation_;
    for (Transform* p = parent_; p; p = p->parent_) r += p->localRotation_;
    return r;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s = s.Scaled(p->localScale_);
    return s;
}

void Transform::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(float degrees) {
    SetLocalRotation(parent_ ? degrees - parent_->rotation() : degrees);
}

void Transform::SetPositionAndRotation(Vec3 p, float degrees) {
    SetPosition(p);
    SetRotation(degrees);
}

Transform* Transform::GetChild(int i) const {
    return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::Unlink() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    parent_ = nullptr;
}

void Transform::DetachFromParent() {
    Unlink();
    gameObject().RefreshHierarchyFlag();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("cannot make '" + gameObject().name() + "' a child of its own descendant '" +
                   parent->gameObject().name() + "'");
        return;
    }
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool wasActive = gameObject().activeInHierarchy();

    Unlink();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    gameObject().RefreshHierarchyFlag();
    dirty_ = false; // force MarkDirty to reach the children
    MarkDirty();

    if (worldPositionStays) {
        if (parent) {
            Vec3 ps = parent->lossyScale();
            auto div = [](float a, float b) { return b != 0 ? a / b : a; };
            localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
            localRotation_ = worldRot - parent->rotation();
            localPosition_ = parent->InverseTransformPoint(worldPos);
        } else {
            localScale_ = worldScale;
            localRotation_ = worldRot;
            localPosition_ = worldPos;
        }
        dirty_ = false;
        MarkDirty();
    }
    gameObject().RefreshActivation(wasActive);
}

} // namespace engine

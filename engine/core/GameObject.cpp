/*
 * Builds a game object around its transform and keeps what is cached about it in step: the
 * components' links to owner, transform and world, the active flags down the hierarchy, and the
 * world's name and tag indices. Templates, which have no world, and staged objects change their
 * own state without touching the indices or announcing activation.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World* world, std::string name, size_t componentCapacity)
    : world_(world), name_(std::move(name)) {
    components_.reserve(componentCapacity);
    auto t = std::unique_ptr<Transform>(new Transform());
    transform_ = t.get();
    t->owner_ = this;
    t->transform_ = transform_;
    t->ownerWorld_ = world_;
    // Depends on the owner's active flag, so owner_ is set first.
    t->RefreshActiveAndEnabled();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Every component is marked before the first one is freed, as components_ is destroyed only
    // after this body.
    for (auto& c : components_) c->MarkDestroyed();
    MarkDestroyed();
}

void GameObject::ReindexedAt(const ObjectIndex* index, size_t position) {
    if (world_ && index == &world_->byName_)
        nameSlot_ = position;
    else
        tagSlot_ = position;
}

void GameObject::SetName(std::string name) {
    if (name == name_) return;
    bool indexed = world_ && !staged_;
    // The world is handed only the object, so it must be unindexed while it still carries the old
    // name.
    if (indexed) world_->UnindexName(*this);
    name_ = std::move(name);
    if (indexed) world_->IndexName(*this);
}

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    bool indexed = world_ && !staged_;
    if (indexed) world_->UnindexTag(*this);
    tag_ = std::move(tag);
    if (indexed) world_->IndexTag(*this);
}

void GameObject::RefreshHierarchyFlag() {
    const Transform* parent = transform_->parent();
    bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return; // the subtree agrees with an unchanged flag already
    activeInHierarchy_ = now;
    for (auto& c : components_) c->RefreshActiveAndEnabled();
    for (Transform* child : transform_->children()) child->gameObject().RefreshHierarchyFlag();
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    // The whole subtree's flags are settled before the world hears of the change. Under an
    // inactive parent only activeSelf_ changes, and nothing is propagated.
    RefreshHierarchyFlag();
    RefreshActivation(wasActive);
}

void GameObject::RefreshActivation(bool wasActive) {
    if (!world_ || staged_) return;
    bool now = activeInHierarchy();
    if (now != wasActive) world_->PropagateActivation(*this, now);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    auto c = type.Create();
    Component* raw = c.get();
    Attach(std::move(c), &type);
    return raw;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    for (auto& c : components_)
        if (c->type_ && c->type_->name() == typeName) return c.get();
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> c, const TypeInfo* type) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->transform_ = transform_;
    raw->ownerWorld_ = world_;
    raw->RefreshActiveAndEnabled();
    if (!raw->type_) raw->type_ = type;
    components_.push_back(std::move(c));
    ++componentsVersion_;
    // Comes last, so that the world meets a component already linked, typed and listed.
    if (world_) world_->OnComponentAdded(*raw);
}

} // namespace engine

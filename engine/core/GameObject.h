#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TypeInfo;

// A named thing in a scene or in a template: a transform plus components. Objects belong to a
// World (scene objects) or to the template store (templates, which never receive callbacks).
class GameObject final : public Object {
public:
    ~GameObject() override;

    // Objects come and go by the hundred every frame: their memory is recycled.
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { BlockPool::Release(p, size); }

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    World* world() const { return world_; }
    bool isTemplate() const { return world_ == nullptr; }
    // Creation order; drawing and queries break ties with it.
    uint64_t serial() const { return serial_; }
    bool destroyQueued() const { return destroyQueued_; }
    // The root of an interface (a canvas): it and everything under it run on the interface's
    // clock, which goes on while the level's clock is held (World::HoldLevelClock).
    void MarkInterfaceRoot() { interfaceRoot_ = true; }
    bool isInterfaceRoot() const { return interfaceRoot_; }
    bool persistent() const { return persistent_; }

    template <class T> T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        Attach(std::move(c), TypeInfoOf<T>());
        return raw;
    }
    Component* AddComponent(const TypeInfo& type);

    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    Component* GetComponentByTypeName(std::string_view typeName) const;
    // Depth first, this object first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitDescendants(includeInactive, [&](const GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitDescendants(includeInactive, [&](const GameObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object first, then up through its parents.
    template <class T> T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    // Its buffer comes from the block pool, like the object.
    using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;
    const ComponentList& components() const { return components_; }
    // Changes whenever a component joins or leaves: lists drawn from the components stay right
    // as long as it stays the same.
    uint64_t componentsVersion() const { return componentsVersion_; }

    // Visits this object and its descendants depth first, parent before children; the visitor
    // returns false to stop. Inactive objects (and everything below them) are skipped unless asked.
    template <class F> bool VisitDescendants(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy()) return true;
        if (!visit(*this)) return false;
        for (Transform* child : transform_->children())
            if (!child->gameObject().VisitDescendants(includeInactive, visit)) return false;
        return true;
    }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class TemplateStore;
    friend class ObjectIndex;

    // Room for `componentCapacity` components, the transform included.
    GameObject(World* world, std::string name, size_t componentCapacity = 1);
    template <class T> static const TypeInfo* TypeInfoOf();
    void Attach(std::unique_ptr<Component> c, const TypeInfo* type);
    void RefreshActivation(bool wasActive);
    // Brings activeInHierarchy_ (and the subtree's) in line with activeSelf_ and the parent's;
    // called wherever either of them changes.
    void RefreshHierarchyFlag();

    // What contacts and frame passes read of every object come first, to share a cache line.
    World* world_;
    Transform* transform_ = nullptr;
    uint64_t componentsVersion_ = 0;
    int layer_ = 0;
    bool activeSelf_ = true;
    // activeSelf_ of this object and every ancestor; asked for far more often than it changes.
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
    bool staged_ = false;     // built by a scene load that has not been committed yet
    bool persistent_ = false; // kept across scene loads
    bool interfaceRoot_ = false;
    std::string name_;
    std::string tag_ = "Untagged";
    uint64_t serial_ = 0;
    size_t slot_ = 0;     // index in the world's object list
    size_t nameSlot_ = 0; // positions in the world's name and tag indices
    size_t tagSlot_ = 0;
    void ReindexedAt(const class ObjectIndex* index, size_t position);
    ComponentList components_;
};

} // namespace engine

#include "engine/core/TypeInfoOf.h"

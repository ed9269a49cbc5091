#pragma once

#include "engine/core/BlockPool.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>

namespace engine {

class GameObject;
class Transform;
class World;
class TypeInfo;
class Collider2D;

// Anything attached to a GameObject. Engine components (colliders, renderers) and game behaviours
// share the lifecycle hooks below; the world calls them, never game code.
class Component : public Object {
public:
    ~Component() override;

    // Components come and go by the hundred every frame: their memory is recycled by size. The
    // deleting destructor passes the size of the type being destroyed.
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { BlockPool::Release(p, size); }
    static void* operator new(std::size_t size, std::align_val_t a) { return ::operator new(size, a); }
    static void operator delete(void* p, std::size_t size, std::align_val_t a) noexcept {
        ::operator delete(p, size, a);
    }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return *transform_; }
    World& world() const {
        if (!ownerWorld_) ThrowWithoutWorld();
        return *ownerWorld_;
    }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Kept as a flag: read every frame for every renderer and contact, changed rarely.
    bool isActiveAndEnabled() const { return activeAndEnabled_; }

    // A Behaviour: what a dynamic_cast would tell, at the price of a read.
    bool isBehaviour() const { return isBehaviour_; }

    // The registered type, or null for a type that was never registered (only tests do that).
    const TypeInfo* type() const { return type_; }
    std::string typeName() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;
    friend class Behaviour;

    void RefreshActiveAndEnabled();
    [[noreturn]] static void ThrowWithoutWorld();

    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr; // the owner's, kept here to save a hop
    World* ownerWorld_ = nullptr;    // the owner's too (none for a template's component)
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool activeAndEnabled_ = false; // enabled_ and the owner active in the hierarchy
    bool awoken_ = false;
    bool enabledCalled_ = false; // OnEnable delivered and OnDisable not yet
    bool destroyQueued_ = false;
    bool isBehaviour_ = false;
};

// A component with per-frame work and delayed calls: the base of every game behaviour.
class Behaviour : public Component {
public:
    Behaviour() { isBehaviour_ = true; }
    ~Behaviour() override;

    virtual void Start() {}
    // The frame calls. Like the trigger calls below, these empty versions note that they were
    // reached, and the world stops making them: an override must not call them.
    virtual void Update() { ignoredFrameCalls_ |= kIgnoresUpdate; }
    virtual void LateUpdate() { ignoredFrameCalls_ |= kIgnoresLateUpdate; }
    virtual void FixedUpdate() { ignoredFrameCalls_ |= kIgnoresFixedUpdate; }
    static constexpr uint8_t kIgnoresUpdate = 1, kIgnoresLateUpdate = 2, kIgnoresFixedUpdate = 4;
    uint8_t ignoredFrameCalls() const { return ignoredFrameCalls_; }
    // The trigger calls of the collision layer, which skips those a behaviour does not take: these
    // empty versions note that they were reached, so an override must not call them.
    virtual void OnTriggerEnter2D(Collider2D&) { ignoredTriggerCalls_ |= kIgnoresEnter; }
    virtual void OnTriggerStay2D(Collider2D&) { ignoredTriggerCalls_ |= kIgnoresStay; }
    virtual void OnTriggerExit2D(Collider2D&) { ignoredTriggerCalls_ |= kIgnoresExit; }
    // Bits of kIgnoresEnter, kIgnoresStay, kIgnoresExit for the calls found to do nothing.
    static constexpr uint8_t kIgnoresEnter = 1, kIgnoresStay = 2, kIgnoresExit = 4;
    uint8_t ignoredTriggerCalls() const { return ignoredTriggerCalls_; }

    // Delayed calls of a registered operation by name. They run after the Update pass, keep
    // running while the object is inactive and die with the behaviour. They are timed by the
    // clock of the behaviour's object (World::ClockOf): a level's calls wait while it is held.
    void Invoke(const std::string& operation, float delay);
    void InvokeRepeating(const std::string& operation, float delay, float rate);
    // The lambda form for internal routines; same timing rules.
    void InvokeLater(std::function<void()> fn, float delay, float rate = -1);
    void CancelInvoke();
    void CancelInvoke(const std::string& operation);
    bool IsInvoking(const std::string& operation) const;
    bool IsInvoking() const;

    bool started() const { return started_; }

private:
    friend class World;
    friend class DelayedCalls;

    void Schedule(std::string_view operation, std::function<void()> fn, float delay, float rate);

    bool started_ = false;
    uint8_t ignoredTriggerCalls_ = 0;
    uint8_t ignoredFrameCalls_ = 0;
    size_t slot_ = 0; // index in the world's behaviour list
    bool startQueued_ = false;
    uint32_t firstCall_ = DelayedCalls::kNone; // its pending delayed calls, threaded through the queue
};

} // namespace engine

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/physics/ObjectBehaviours.h"
#include "engine/physics/Shape2D.h"

#include <cstdint>
#include <vector>

namespace engine {

class PhysicsWorld2D;
class ColliderIndex;
class TriggerContacts;

// The shape an object takes part in contacts and queries with. It follows its own object's
// transform (a collider on a child is the child's, not the parent's): the offset and size are
// turned by the world rotation and scaled by the world scale.
class Collider2D : public Component {
public:
    Vec2 offset;
    bool isTrigger = false;

    // Creation order of colliders: contacts and equal-distance hits are ordered by it.
    uint64_t serial() const { return serial_; }
    // True while the collider takes part in contacts and queries (object active, collider enabled).
    bool simulated() const { return slot_ != kNoSlot; }
    virtual Shape2D WorldShape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D();
    // The world centre of the offset, and how much the transform stretches each local axis.
    struct Placement {
        Vec2 center;
        Vec2 axisX;
        Vec2 scale;
    };
    Placement Place() const;

private:
    friend class ColliderIndex;
    friend class TriggerContacts;
    class TriggerContacts;
    static constexpr uint32_t kNoSlot = UINT32_MAX;

    uint64_t serial_;
    uint32_t slot_ = kNoSlot;
    PhysicsWorld2D* physics_ = nullptr;
    ObjectBehaviours receivers_; // of this collider's object
    // Trigger contacts it is in, so that leaving without any costs nothing, and the serials of
    // the partners created before it: with them a leaving collider finds its contacts without
    // looking through all of them (those with later partners are sorted together under its own).
    uint32_t contacts_ = 0;
    std::vector<uint64_t> earlierPartners_;
};

// The fields every collider shares, for the registrations of the concrete kinds.
template <class T> void DescribeColliderFields(TypeBuilder<T>& type) {
    type.Field("offset", &Collider2D::offset);
    type.Field("isTrigger", &Collider2D::isTrigger);
}

} // namespace engine

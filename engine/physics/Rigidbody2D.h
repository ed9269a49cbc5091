#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class PhysicsWorld2D;

// Dynamic bodies fall under gravity and take forces; kinematic ones move by their velocity only;
// static ones stay where game code puts them. Numbered as scene files give them.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

// Force: applied over the next physics step (velocity += force / mass * step). Impulse: at once.
enum class ForceMode2D { Force = 0, Impulse = 1 };

// Moves its object's transform every physics step. There is no collision response: bodies pass
// through each other and only report trigger contacts.
class Rigidbody2D final : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    Vec2 velocity;
    float gravityScale = 1;
    float mass = 1;

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // One physics step of semi-implicit Euler: velocity first, then position.
    void Integrate(Vec2 gravity, float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    float InverseMass() const;

    friend class PhysicsWorld2D;
    static constexpr size_t kNotSimulated = SIZE_MAX;

    Vec2 pendingForce_;
    PhysicsWorld2D* physics_ = nullptr;
    size_t bodySlot_ = kNotSimulated; // in the physics world's list of bodies
};

// Scene files name the body type ("dynamic", "kinematic", "static") or give its number.
template <> struct FieldCodec<RigidbodyType2D> {
    static void Load(const Json& j, RigidbodyType2D& v, LoadContext& ctx);
    static Json Dump(const RigidbodyType2D& v);
    static void Remap(RigidbodyType2D&, const RemapContext&) {}
};

} // namespace engine

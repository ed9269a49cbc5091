/*
 * Moves an object by its body's velocity and reads and writes the body type. Enabling adds the
 * body to the physics world, whose fixed step then calls Integrate until disabling removes it.
 * Forces pile up between steps and are used up by the next integration, while impulses change the
 * velocity at once.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

namespace {
// The order must follow the enum's numbers, because Load and Dump turn an index into a type and
// back.
constexpr std::array<const char*, 3> kTypeNames = {"dynamic", "kinematic", "static"};

std::string Lowered(std::string s) {
    // The cast to unsigned char is needed: std::tolower is undefined for negative char values
    // other than EOF.
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}
} // namespace

HOLDOUT_REFLECT(Rigidbody2D) {
    type.Field("bodyType", &Rigidbody2D::bodyType);
    type.Field("velocity", &Rigidbody2D::velocity);
    type.Field("gravityScale", &Rigidbody2D::gravityScale);
    type.Field("mass", &Rigidbody2D::mass);
}

void FieldCodec<RigidbodyType2D>::Load(const Json& j, RigidbodyType2D& v, LoadContext&) {
    if (j.is_string()) {
        std::string name = Lowered(j.get<std::string>());
        for (size_t i = 0; i < kTypeNames.size(); ++i)
            if (name == kTypeNames[i]) {
                // Case does not matter, so "Kinematic" gives 1. An unknown name falls through to
                // the throw and leaves the value as it was.
                v = static_cast<RigidbodyType2D>(i);
                return;
            }
    } else if (j.is_number_integer() && j.get<long long>() >= 0 && j.get<long long>() < 3) {
        v = static_cast<RigidbodyType2D>(j.get<long long>());
        return;
    }
    throw LoadError("expected a body type \"dynamic\", \"kinematic\" or \"static\", found " +
                    DescribeJson(j));
}

Json FieldCodec<RigidbodyType2D>::Dump(const RigidbodyType2D& v) {
    return kTypeNames[static_cast<size_t>(v)];
}

float Rigidbody2D::InverseMass() const {
    // A mass of zero or less counts as 0.0001, which keeps the inverse positive and at about 10000
    // at the most.
    return 1.0f / std::max(mass, 1e-4f);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // Other body types drop forces and impulses alike. For a dynamic body of mass 2, an impulse of
    // 10 adds 5 to the velocity.
    if (bodyType != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse)
        velocity += force * InverseMass();
    else
        pendingForce_ += force;
}

void Rigidbody2D::Integrate(Vec2 gravity, float dt) {
    if (bodyType == RigidbodyType2D::Static) return;
    // With gravity -10, scale 1 and a step of 0.02, a resting body gets velocity -0.2 and moves by
    // -0.004 in the same step.
    if (bodyType == RigidbodyType2D::Dynamic)
        velocity += (gravity * gravityScale + pendingForce_ * InverseMass()) * dt;
    pendingForce_ = {};
    Vec3 p = transform().position();
    Vec3 to{p.x + velocity.x * dt, p.y + velocity.y * dt, p.z};
    // A body at rest is not set again: that would mark it and all it carries as moved every step.
    if (to.x != p.x || to.y != p.y) transform().SetPosition(to);
}

void Rigidbody2D::OnEnable() {
    physics_ = &world().RequireSystem<PhysicsWorld2D>();
    physics_->Add(*this);
}

void Rigidbody2D::OnDisable() {
    // The pointer is null if the body was never enabled.
    if (physics_) physics_->Remove(*this);
}

} // namespace engine

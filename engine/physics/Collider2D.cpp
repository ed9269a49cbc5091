/*
 * Registers colliders with the physics world while they are enabled, and splits their transform
 * into the parts the concrete shapes need.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

namespace {
uint64_t gNextColliderSerial = 1;
}

Collider2D::Collider2D() : serial_(gNextColliderSerial++) {}

void Collider2D::OnEnable() {
    physics_ = &world().RequireSystem<PhysicsWorld2D>();
    physics_->Add(*this);
}

void Collider2D::OnDisable() {
    if (physics_) physics_->Remove(*this);
}

Collider2D::Placement Collider2D::Place() const {
    const Affine2& m = transform().localToWorld();
    Vec2 column{m.a, m.b};
    float sx = column.Length(), sy = Vec2{m.c, m.d}.Length();
    Vec3 c = m.Apply(Vec3(offset));
    // A column of almost no length has no usable direction, so the axis falls back to (1, 0).
    return {{c.x, c.y}, sx > 1e-12f ? column / sx : Vec2{1, 0}, {sx, sy}};
}

} // namespace engine

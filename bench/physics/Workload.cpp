/*
 * Builds a scene and its per-step queries from one fixed-seed generator, so the same arguments and
 * calls give the same numbers. Make fills the field; Advance then moves zombies and bullets and
 * replaces the rays and points, which stay empty until its first call.
 */
#include "Workload.h"

#include <cmath>

namespace bench {

float Workload::Draw(float lo, float hi) {
    // Dropping the low 8 bits leaves 24, which a float holds exactly.
    state_ = state_ * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

Workload Workload::Make(int colliders, float width, float height) {
    Workload w;
    w.width = width;
    w.height = height;
    // 1000 colliders give 400 zombies, at two each, and 200 bullets.
    const int zombies = colliders * 2 / 5, bullets = colliders - 2 * zombies;
    for (int i = 0; i < zombies; ++i)
        w.zombies.push_back({{w.Draw(0, width), w.Draw(0, height)}, {w.Draw(-60, -30), w.Draw(-10, 10)}});
    for (int i = 0; i < bullets; ++i)
        w.bullets.push_back(
            {{w.Draw(0, width), w.Draw(0, height)}, {w.Draw(0, 1) < 0.5f ? 600.0f : -600.0f, 0}});
    for (int i = 0; i < 20; ++i) w.blockers.push_back({w.Draw(0, width), w.Draw(0, height)});
    return w;
}

void Workload::Advance(float dt) {
    // Shifts by one field length only, so a step has to be shorter than the field.
    auto wrap = [](float v, float size) { return v < 0 ? v + size : (v >= size ? v - size : v); };
    for (auto* group : {&zombies, &bullets})
        for (Mover& m : *group)
            m.position = {wrap(m.position.x + m.velocity.x * dt, width),
                          wrap(m.position.y + m.velocity.y * dt, height)};
    ++step_;
    rays.clear();
    for (int i = 0; i < kRays; ++i) {
        const Mover& from = zombies[static_cast<size_t>(i) % zombies.size()];
        float degrees = static_cast<float>((i * 37 + step_ * 11) % 360);
        rays.push_back({from.position, engine::Vec2{1, 0}.Rotated(degrees)});
    }
    points.clear();
    for (int i = 0; i < kPoints; ++i) points.push_back({Draw(0, width), Draw(0, height)});
}

} // namespace bench

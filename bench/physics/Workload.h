#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace bench {

// A level in full swing: zombies (a body circle and a hit box above it on a child) walking
// towards the heroes, bullets flying across, a few blockers; every step the zombies cast rays
// of 100 units and the pointer asks what is under it. Both engines replay the same numbers.
struct Workload {
    static constexpr float kZombieRadius = 20;
    static constexpr engine::Vec2 kHitSize{40, 80};
    static constexpr engine::Vec2 kHitOffset{0, 30};
    static constexpr engine::Vec2 kBulletSize{12, 4};
    static constexpr engine::Vec2 kBlockerSize{60, 60};
    static constexpr int kRays = 600;
    static constexpr float kRayLength = 100;
    static constexpr int kPoints = 50;

    struct Mover {
        engine::Vec2 position;
        engine::Vec2 velocity;
    };
    struct Ray {
        engine::Vec2 origin;
        engine::Vec2 direction;
    };

    // `colliders` counts the moving ones: two per zombie, one per bullet.
    static Workload Make(int colliders, float width, float height);
    // Moves everything by one step, wrapping round the field, and draws the step's rays and points.
    void Advance(float dt);

    float width = 0, height = 0;
    std::vector<Mover> zombies, bullets;
    std::vector<engine::Vec2> blockers;
    std::vector<Ray> rays;
    std::vector<engine::Vec2> points;

private:
    float Draw(float lo, float hi);
    uint32_t state_ = 12345;
    int step_ = 0;
};

} // namespace bench

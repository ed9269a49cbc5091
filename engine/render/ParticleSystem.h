#pragma once

#include "engine/core/Asset.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace engine {

// A simple emitter: a burst at start and/or a steady rate for `duration` seconds (repeating when
// looping). Particles fly out within `spread` degrees round `direction`, fall with `gravity`, and
// blend colour and size from start to end over their life. Draws come from World::random(), so a
// seeded run repeats exactly.
class ParticleSystem final : public Renderer {
public:
    Asset<Sprite> sprite; // empty: a soft round dot
    int burstCount = 10;
    float rate = 0;     // particles a second while emitting
    float duration = 0; // seconds of emission after the burst
    bool loop = false;
    bool playOnAwake = true;
    float lifetime = 1;
    Vec2 speed{80, 160};  // lowest and highest start speed, units a second
    float direction = 90; // degrees, counter-clockwise from +X
    float spread = 360;   // full width of the cone, degrees
    Vec2 gravity{0, -300};
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float startSize = 12;
    float endSize = 4;
    int maxParticles = 500;

    ParticleSystem() : Renderer(true) {}

    void Play();
    void Stop(); // no more emission; live particles finish
    // Still emitting or with a particle left.
    bool IsAlive() const;
    size_t particleCount() const { return particles_.size(); }

    void Awake() override;
    void Advance(float dt) override;
    void Submit(DrawQueue& queue) override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age, lifetime;
    };
    void Emit(int count);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool burstPending_ = false;
    float emitTime_ = 0;
    float emitCarry_ = 0;
};

} // namespace engine

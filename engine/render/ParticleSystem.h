#pragma once

#include "engine/core/Asset.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <cstdint>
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
    };
    // The particles of one emission: born together, they age by the same sums to the bit and die
    // in the same frame, so their age, their lifetime and the frame of their death are kept once.
    struct Batch {
        size_t count;
        float lifetime;
        float age; // at run step `settledAt`, as are the batch's positions
        uint64_t settledAt;
        uint64_t diesAt; // the run step whose time step brings the age to the lifetime
        bool dies;       // false: diesAt is only the step at which to look again
    };
    void Emit(int count, float dt);
    // Positions are seen only when drawn, so the time steps of a run (frames of the same step and
    // gravity) are counted instead of applied; Settle applies them, in the same sums.
    void Settle();
    void SettleBatch(Batch& batch, size_t first);
    void ScheduleDeath(Batch& batch);
    void Retire();
    void StartRun(float dt);

    std::vector<Particle> particles_; // batch after batch, oldest first
    std::vector<Batch> batches_;
    float runDt_ = 0;
    Vec2 runGravity_;
    uint64_t runStep_ = 0;
    uint64_t nextLook_ = 0; // the earliest diesAt of the batches
    bool emitting_ = false;
    bool burstPending_ = false;
    float emitTime_ = 0;
    float emitCarry_ = 0;
};

} // namespace engine

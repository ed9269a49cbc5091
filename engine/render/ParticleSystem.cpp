/*
 * Moves, ages and draws particles lazily. Advance counts time steps and emits, while the sums
 * themselves wait until Submit draws, the time step or gravity changes, or Retire looks at a batch
 * again. particles_ holds the batches end to end in the order of batches_, so a walk over both
 * keeps a running first index. Each batch's step of death is worked out ahead, which lets Advance
 * skip Retire until nextLook_.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAssets.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

HOLDOUT_REFLECT(ParticleSystem) {
    type.Field("sprite", &ParticleSystem::sprite);
    type.Field("burstCount", &ParticleSystem::burstCount);
    type.Field("rate", &ParticleSystem::rate);
    type.Field("duration", &ParticleSystem::duration);
    type.Field("loop", &ParticleSystem::loop);
    type.Field("playOnAwake", &ParticleSystem::playOnAwake);
    type.Field("lifetime", &ParticleSystem::lifetime);
    type.Field("speed", &ParticleSystem::speed);
    type.Field("direction", &ParticleSystem::direction);
    type.Field("spread", &ParticleSystem::spread);
    type.Field("gravity", &ParticleSystem::gravity);
    type.Field("startColor", &ParticleSystem::startColor);
    type.Field("endColor", &ParticleSystem::endColor);
    type.Field("startSize", &ParticleSystem::startSize);
    type.Field("endSize", &ParticleSystem::endSize);
    type.Field("maxParticles", &ParticleSystem::maxParticles);
    type.Field("sortingOrder", &ParticleSystem::sortingOrder);
    type.Op("Play", &ParticleSystem::Play);
    type.Op("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

// Restarts the emission clock and leaves live particles alone. The burst itself comes in the next
// Advance, which also calls this at the end of each loop, so a looping emitter bursts again every
// cycle.
void ParticleSystem::Play() {
    emitting_ = true;
    burstPending_ = true;
    emitTime_ = 0;
    emitCarry_ = 0;
}

void ParticleSystem::Stop() {
    emitting_ = false;
    burstPending_ = false;
}

bool ParticleSystem::IsAlive() const {
    return emitting_ || burstPending_ || !particles_.empty();
}

namespace {
// (memcmp rather than std::bit_cast, which the web toolchain's standard library lacks.)
bool SameBits(float a, float b) {
    // Unlike ==, this tells 0 from -0 and finds a NaN equal to its own copy.
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool SameBits(Vec2 a, Vec2 b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y);
}
// A death further off than this many steps (a tiny time step) is looked for again once they pass,
// so that no batch costs more than a step's sum per step.
constexpr uint64_t kLookAhead = 1024;
constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();
} // namespace

void ParticleSystem::Emit(int count, float dt) {
    Random& random = world().random();
    Vec2 origin = transform().position().xy();
    const size_t before = particles_.size();
    // Room for the whole emission at once: a burst is one allocation, not one per doubling.
    const size_t room = static_cast<size_t>(std::max(maxParticles, 0));
    // With 490 live, a maximum of 500 and a count of 30, wanted is 500.
    const size_t wanted =
        before + std::min(static_cast<size_t>(std::max(count, 0)), room > before ? room - before : 0);
    // Asking for at least double keeps a steady trickle from reallocating at each emission.
    if (wanted > particles_.capacity()) particles_.reserve(std::max(wanted, 2 * particles_.capacity()));
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // Two draws per particle, angle before speed; another order would change what a seeded run
        // produces.
        float angle = direction + random.Range(-spread * 0.5f, spread * 0.5f);
        float v = random.Range(std::min(speed.x, speed.y), std::max(speed.x, speed.y));
        particles_.push_back({origin, Vec2{v, 0}.Rotated(angle)});
    }
    const size_t made = particles_.size() - before;
    if (made == 0) return;
    // With batches alive, Advance has already matched the run to dt, so a run starts here only
    // from empty.
    if (batches_.empty()) StartRun(dt);
    // The floor on the lifetime keeps Submit's age / lifetime from dividing by zero. Advance
    // counts its step before emitting, so newborns start at the current step, unmoved and at age
    // 0.
    Batch batch{made, std::max(lifetime, 1e-3f), 0, runStep_, 0, false};
    ScheduleDeath(batch);
    // With no batches nextLook_ is left over from earlier, so it is replaced, not lowered.
    nextLook_ = batches_.empty() ? batch.diesAt : std::min(nextLook_, batch.diesAt);
    batches_.push_back(batch);
}

// Live batches must be settled first, or their waiting steps would be applied with the new values.
void ParticleSystem::StartRun(float dt) {
    runDt_ = dt;
    runGravity_ = gravity;
}

// The age is the same sum of time steps that Settle makes, so the step of death is exact.
void ParticleSystem::ScheduleDeath(Batch& batch) {
    batch.dies = false;
    if (!(runDt_ > 0)) { // the age does not grow in this run
        batch.diesAt = kNever;
        return;
    }
    float age = batch.age;
    // With a step of 0.25, a lifetime of 1 and age 0 at step 10, the sum reaches 1 at k = 4, so
    // the batch dies at step 14.
    for (uint64_t k = 1; k <= kLookAhead; ++k) {
        age += runDt_;
        if (age >= batch.lifetime) {
            batch.diesAt = batch.settledAt + k;
            batch.dies = true;
            return;
        }
    }
    batch.diesAt = batch.settledAt + kLookAhead;
}

void ParticleSystem::SettleBatch(Batch& batch, size_t first) {
    const uint64_t steps = runStep_ - batch.settledAt;
    if (steps == 0) return;
    // Added one by one, since steps * runDt_ could round differently from the sums in
    // ScheduleDeath.
    for (uint64_t i = 0; i < steps; ++i) batch.age += runDt_;
    const Vec2 pull = runGravity_ * runDt_;
    for (size_t k = first; k < first + batch.count; ++k) {
        Particle& p = particles_[k];
        for (uint64_t i = 0; i < steps; ++i) {
            // Velocity changes before position: with gravity -300, a step of 0.5 and an upward
            // speed of 200, the speed becomes 50 and the particle rises 25.
            p.velocity += pull;
            p.position += p.velocity * runDt_;
        }
    }
    batch.settledAt = runStep_;
}

void ParticleSystem::Settle() {
    size_t first = 0;
    for (Batch& batch : batches_) {
        SettleBatch(batch, first);
        first += batch.count;
    }
}

// Drops the batches that died at this step, keeping the order of the rest; a batch that only
// reached its look-again step is brought up to date and looked at further ahead.
void ParticleSystem::Retire() {
    size_t keptBatches = 0, keptParticles = 0, first = 0;
    nextLook_ = kNever;
    for (size_t i = 0; i < batches_.size(); ++i) {
        Batch batch = batches_[i];
        // Particles move down only after their batch is settled, so this old index is the one to
        // settle at. If batches of 10, 20 and 5 lose the first, the others move to 0 and 20.
        const size_t from = first;
        first += batch.count;
        if (batch.diesAt <= runStep_) {
            if (batch.dies) continue;
            SettleBatch(batch, from);
            ScheduleDeath(batch);
        }
        if (keptParticles != from)
            std::copy(particles_.begin() + static_cast<long>(from),
                      particles_.begin() + static_cast<long>(from + batch.count),
                      particles_.begin() + static_cast<long>(keptParticles));
        keptParticles += batch.count;
        nextLook_ = std::min(nextLook_, batch.diesAt);
        batches_[keptBatches++] = batch;
    }
    batches_.resize(keptBatches);
    particles_.resize(keptParticles);
}

void ParticleSystem::Advance(float dt) {
    if (!batches_.empty()) {
        if (!SameBits(dt, runDt_) || !SameBits(gravity, runGravity_)) {
            // The steps counted so far belong to the old run, so they are applied before StartRun
            // replaces its values. Every death is then scheduled anew, since it depended on the
            // old time step.
            Settle();
            StartRun(dt);
            nextLook_ = kNever;
            for (Batch& batch : batches_) {
                ScheduleDeath(batch);
                nextLook_ = std::min(nextLook_, batch.diesAt);
            }
        }
        ++runStep_;
        if (runStep_ >= nextLook_) Retire();
    }
    if (burstPending_) {
        burstPending_ = false;
        Emit(burstCount, dt);
    }
    if (!emitting_) return;
    float before = emitTime_;
    emitTime_ += dt;
    // Only the part of the step inside the duration emits: from 0.75 with a step of 0.5 and a
    // duration of 1, that is 0.25 seconds. At a rate of 10 this adds 2.5, giving two particles and
    // carrying 0.5 over.
    float active = duration > 0 ? std::min(emitTime_, duration) - std::min(before, duration) : 0;
    emitCarry_ += active * rate;
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n, dt);
    if (emitTime_ >= duration) {
        // A duration of 0 ends emission at once even when looping; otherwise it would burst every
        // frame.
        if (loop && duration > 0)
            Play();
        else
            emitting_ = false;
    }
}

void ParticleSystem::Submit(DrawQueue& queue) {
    if (particles_.empty()) return;
    std::shared_ptr<const Sprite> pic = sprite ? sprite.data : SpriteAssets::Dot();
    if (!pic->texture) return;
    // Ages and positions are behind until this call, so it must come before the loop reads them.
    Settle();
    float z = transform().position().z;
    Color tint = material().tint();
    uint64_t serial = gameObject().serial();
    size_t first = 0;
    for (const Batch& batch : batches_) {
        // One age serves the whole batch, so size and colour are blended once. Halfway from size
        // 12 to 4 the size is 8, and half is 4.
        float t = Clamp(batch.age / batch.lifetime, 0, 1);
        float half = Lerp(startSize, endSize, t) * 0.5f;
        Color c{Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t),
                Lerp(startColor.b, endColor.b, t), Lerp(startColor.a, endColor.a, t)};
        for (size_t k = first; k < first + batch.count; ++k) {
            const Vec2 at = particles_[k].position;
            const Vec3 corners[4] = {{at.x - half, at.y - half, z},
                                     {at.x + half, at.y - half, z},
                                     {at.x + half, at.y + half, z},
                                     {at.x - half, at.y + half, z}};
            queue.AddQuad(pic->texture, corners, pic->uvMin, pic->uvMax, c * tint, sortingOrder, serial);
        }
        first += batch.count;
    }
}

} // namespace engine

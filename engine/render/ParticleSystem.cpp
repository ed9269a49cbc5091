#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAssets.h"

#include <algorithm>
#include <cmath>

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

void ParticleSystem::Emit(int count) {
    Random& random = world().random();
    Vec2 origin = transform().position().xy();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        float angle = direction + random.Range(-spread * 0.5f, spread * 0.5f);
        float v = random.Range(std::min(speed.x, speed.y), std::max(speed.x, speed.y));
        particles_.push_back({origin, Vec2{v, 0}.Rotated(angle), 0, std::max(lifetime, 1e-3f)});
    }
}

void ParticleSystem::Advance(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (burstPending_) {
        burstPending_ = false;
        Emit(burstCount);
    }
    if (!emitting_) return;
    float before = emitTime_;
    emitTime_ += dt;
    float active = duration > 0 ? std::min(emitTime_, duration) - std::min(before, duration) : 0;
    emitCarry_ += active * rate;
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
    if (emitTime_ >= duration) {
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
    float z = transform().position().z;
    Color tint = material().tint();
    uint64_t serial = gameObject().serial();
    for (const Particle& p : particles_) {
        float t = Clamp(p.age / p.lifetime, 0, 1);
        float half = Lerp(startSize, endSize, t) * 0.5f;
        Color c{Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t),
                Lerp(startColor.b, endColor.b, t), Lerp(startColor.a, endColor.a, t)};
        const Vec3 corners[4] = {{p.position.x - half, p.position.y - half, z},
                                 {p.position.x + half, p.position.y - half, z},
                                 {p.position.x + half, p.position.y + half, z},
                                 {p.position.x - half, p.position.y + half, z}};
        queue.AddQuad(pic->texture, corners, pic->uvMin, pic->uvMax, c * tint, sortingOrder, serial);
    }
}

} // namespace engine

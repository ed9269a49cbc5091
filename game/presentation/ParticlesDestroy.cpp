/*
 * Polls the particle system found on this object and destroys the object once that system is no
 * longer alive; being disabled destroys it too.
 */
#include "game/presentation/ParticlesDestroy.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace holdout {

HOLDOUT_REFLECT(ParticlesDestroy) {
    type.Field("ps", &ParticlesDestroy::ps);
}

void ParticlesDestroy::Start() {
    ps = gameObject().GetComponent<engine::ParticleSystem>();
}

void ParticlesDestroy::Update() {
    if (ps && !ps->IsAlive()) world().Destroy(&gameObject());
}

void ParticlesDestroy::OnDisable() {
    world().Destroy(&gameObject());
}

} // namespace holdout

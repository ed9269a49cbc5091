#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace holdout {

// Ends a particle effect once its emission is over and its last particle gone, or as soon as the
// effect is switched off.
class ParticlesDestroy : public engine::Behaviour {
public:
    // The object's own particle system, taken when it first becomes active.
    engine::Ref<engine::ParticleSystem> ps;

    void Start() override;
    void Update() override;
    void OnDisable() override;
};

} // namespace holdout

#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace holdout {

class GeneralScr;

// A patch of ground a zombie leaves (the spitter's acid): every Interval seconds it stings each
// hero standing inside its ellipse for Dmg whole hit points, and after LifeTime seconds it is gone,
// fading over its last FadeTime seconds. It keeps still while the pause window is open.
class HurtZoneScr : public engine::Behaviour {
public:
    float Dmg = 3;
    float Interval = 0.5f;
    // The half-widths of the patch across the street and into it.
    float RadiusX = 70;
    float RadiusY = 26;
    float LifeTime = 6;
    float FadeTime = 1;
    // Played once when the patch appears.
    engine::Asset<engine::SoundClip> StartSound;
    float Age = 0;

    void Start() override;
    void Update() override;

    // Whether a point of the street lies inside the patch.
    bool Covers(engine::Vec3 point) const;

private:
    void Sting();
    void Fade();

    engine::Ref<GeneralScr> general_;
    float nextSting_ = 0;
    float startAlpha_ = 1;
};

} // namespace holdout

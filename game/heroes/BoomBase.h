#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace holdout {

class GeneralScr;

// What the two explosion behaviours share: the strength and reach set by the explosion template,
// the fall-off of damage with distance, and the shake and bang that go with every blast.
// BoomDamage is bound to a moment of the explosion's own animation in template data.
class BoomBase : public engine::Behaviour {
public:
    float Dmg;
    float DmgPower = 12;
    // Squared radius: 90000 reaches 300 units.
    float SqrtDistance = 90000;
    int NumOfSound = 9;
    float ShakePower = 10;
    engine::Ref<GeneralScr> _GeneralScr;
    float dist = 0;

    explicit BoomBase(float damage) : Dmg(damage) {}

    void Start() override;

protected:
    // An explosion made during a frame can reach its animation's first moment in that same frame,
    // before it has started: the blast finds the controller then rather than dealing nothing.
    void FindController();
    // Measures the target into `dist`; true when it lies within the radius (the rim included).
    bool Hits(engine::Vec3 target);
    // Falls off linearly with `dist` from Dmg at the centre, never below 1 inside the radius.
    float Amount() const;
    void ShakeAndSound();
};

template <class T> void DescribeBoomFields(engine::TypeBuilder<T>& type) {
    type.Field("Dmg", &BoomBase::Dmg)
        .Field("DmgPower", &BoomBase::DmgPower)
        .Field("SqrtDistance", &BoomBase::SqrtDistance)
        .Field("NumOfSound", &BoomBase::NumOfSound)
        .Field("ShakePower", &BoomBase::ShakePower)
        .Field("_GeneralScr", &BoomBase::_GeneralScr)
        .Field("dist", &BoomBase::dist);
}

} // namespace holdout

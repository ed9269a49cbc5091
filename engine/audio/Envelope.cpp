#include "engine/audio/Envelope.h"

#include <algorithm>

namespace engine {

namespace {
// Level while the tone is held: a linear rise, then a curved fall towards the sustain level
// (a curve sounds like a struck or plucked thing, a straight line does not).
float HeldLevel(const Envelope& e, float t) {
    if (t < e.attack) return t / e.attack;
    float d = t - e.attack;
    if (d < e.decay) {
        float rest = 1.0f - d / e.decay;
        return e.sustain + (1.0f - e.sustain) * rest * rest;
    }
    return e.sustain;
}
} // namespace

float Envelope::Level(float t, float gate) const {
    if (t < 0) return 0;
    if (t < gate) return HeldLevel(*this, t);
    float after = t - gate;
    if (after >= release) return 0;
    float rest = 1.0f - after / release;
    return HeldLevel(*this, gate) * rest * rest;
}

} // namespace engine

#pragma once

namespace engine {

// Attack, decay, sustain, release: the loudness of a tone over time. `gate` is how long the tone
// is held; the release runs after it.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f; // level, 0..1
    float release = 0.05f;

    float Level(float t, float gate) const;
};

} // namespace engine

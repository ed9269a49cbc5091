#pragma once

#include "engine/audio/SoundDescription.h"

#include <cstddef>
#include <vector>

namespace engine {

// Adds one tone into a mix buffer: from `start` (a sample index), held for `gate` seconds, then
// released. What would fall past the end of the buffer is left out.
struct ToneStrike {
    float pitch = 0; // Hz of the note; the tone's own frequency wins when it has one
    float gate = 0;  // seconds
    float gain = 1;
    size_t start = 0;
};

void RenderTone(const Tone& tone, const ToneStrike& strike, int sampleRate, std::vector<float>& mix);

} // namespace engine

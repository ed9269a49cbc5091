#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/core/Asset.h"

namespace engine {

// One clip being heard, as the sound manager tracks it.
struct PlayingVoice {
    int id = 0;
    Asset<SoundClip> clip;
    bool music = false;
    bool loop = false;
    bool persistent = false; // keeps playing across scene loads
    float volume = 1;
    double elapsed = 0; // seconds of frame time since it started (loops included)
    // Fading out: the volume falls from fadeFrom to 0 over fadeTotal seconds, then it stops.
    float fadeTotal = 0;
    float fadeLeft = 0;
    float fadeFrom = 0;

    bool fading() const { return fadeTotal > 0; }
};

} // namespace engine

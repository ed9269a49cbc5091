#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>

namespace engine {

// The default sound device through OpenAL. Where none can be opened (no sound card, no sound
// server) it says so once and gives the silent backend, so the game plays on without sound.
std::unique_ptr<AudioBackend> OpenSoundDevice();

} // namespace engine

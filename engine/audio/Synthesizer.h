#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundDescription.h"

#include <string>

namespace engine {

// Renders a checked description into samples: every layer (or every note of every track) is
// mixed in floating point, then the mix is scaled down if it would clip and turned into 16-bit.
SoundClip Synthesize(const SoundDescription& description, const std::string& name);

} // namespace engine

#pragma once

#include "engine/audio/SoundDescription.h"
#include "engine/core/Json.h"

namespace engine {

// Checks a sound file's JSON and turns it into a description for the synthesiser. Throws
// LoadError with the path of the bad field ("layers[2].filter.type: ..."); the loader adds the
// file name.
SoundDescription ParseSoundFile(const Json& json);

} // namespace engine

#pragma once

#include "engine/audio/SoundClip.h"

#include <memory>
#include <string>

namespace engine {

// Reads sounds/<name>.json from the data directories and synthesises it. Throws LoadError with
// the file's path and the problem. Registered as the asset kind "sounds", so scene fields of type
// Asset<SoundClip> load from "@sounds/Name".
std::shared_ptr<const SoundClip> LoadSoundClip(const std::string& name);

} // namespace engine

#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFile.h"

#include <memory>
#include <string>

namespace engine {

// The "sprites" asset kind: sprites/<Name>.json rasterised into the atlas on first use, so scene
// fields written "@sprites/Name" load them.
class SpriteAssets {
public:
    // Rasterises a described sprite into the atlas (also for sprites made in code).
    static std::shared_ptr<Sprite> Build(const SpriteFile& file, const std::string& name);
    // Reads sprites/<name>.json without rasterising it; throws std::runtime_error naming the file.
    static SpriteFile ReadFile(const std::string& name);
    // Reads and builds sprites/<name>.json; throws std::runtime_error naming the file.
    static std::shared_ptr<Sprite> Load(const std::string& name);
    // A soft round dot, the default picture of particles.
    static std::shared_ptr<const Sprite> Dot();
};

} // namespace engine

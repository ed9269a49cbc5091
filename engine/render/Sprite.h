#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine {

// A picture made from vector shapes in sprites/<name>.json, rasterised into the atlas at load.
// Sizes are world units, which are pixels at scale 1.
struct Sprite {
    static constexpr const char* kAssetKind = "sprites";

    std::string name;
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f}; // fraction of the size the sprite turns and sits on
    // Where the rasteriser put the picture.
    int atlasPage = -1;
    Vec2 uvMin, uvMax;
};

} // namespace engine

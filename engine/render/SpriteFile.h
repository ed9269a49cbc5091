#pragma once

#include "engine/core/Json.h"
#include "engine/render/VectorShape.h"

#include <string>
#include <vector>

namespace engine {

// The contents of sprites/<Name>.json (see docs/sprites.md): the picture's size in world units,
// its pivot, the rasterising resolution, and its shapes from back to front.
struct SpriteFile {
    static constexpr float kDefaultResolution = 2; // texture pixels per world unit

    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};
    float resolution = kDefaultResolution;
    std::vector<VectorShape> shapes;

    // Throws std::runtime_error naming `fileName`, the shape and what is wrong.
    static SpriteFile Parse(const Json& json, const std::string& fileName);
};

} // namespace engine

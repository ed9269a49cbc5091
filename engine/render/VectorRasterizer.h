#pragma once

#include "engine/render/Texture.h"
#include "engine/render/VectorShape.h"

#include <vector>

namespace engine {

// Paints vector shapes, in order, into an image of size × pixelsPerUnit pixels (row 0 at the
// bottom, straight alpha). Outlines are centred on the shape's edge and drawn over its fill.
class VectorRasterizer {
public:
    struct Image {
        int width = 0, height = 0;
        std::vector<Rgba8> pixels;
    };

    static Image Rasterize(const std::vector<VectorShape>& shapes, Vec2 size, float pixelsPerUnit);
};

} // namespace engine

#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <memory>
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
    // The texture the uv box refers to: an atlas page, or a texture of its own (floor tiles).
    std::shared_ptr<Texture> texture;
    // The part of the box where anything is drawn, as fractions of the size; drawing only that
    // part saves filling transparent margins.
    Vec2 trimMin{0, 0}, trimMax{1, 1};

    // A sprite showing the whole of a texture at `pixelsPerUnit` texture pixels per world unit.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, Vec2 pivot,
                                               float pixelsPerUnit = 1, std::string name = {}) {
        auto s = std::make_shared<Sprite>();
        s->name = std::move(name);
        s->size = {texture->width() / pixelsPerUnit, texture->height() / pixelsPerUnit};
        s->pivot = pivot;
        s->uvMin = {0, 0};
        s->uvMax = {1, 1};
        s->texture = std::move(texture);
        return s;
    }
};

} // namespace engine

#pragma once

#include "engine/core/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <memory>

namespace holdout {

// The pixels of a sprite as a texture of its own at one pixel per world unit, which is what the
// floor painter paints. Sprites live on shared atlas pages, so the picture is cut out (and scaled
// when the sprite was rasterised finer) once per sprite and kept while the sprite lives.
class DecalPixels {
public:
    static std::shared_ptr<const engine::Texture> Of(const engine::Asset<engine::Sprite>& sprite);
};

} // namespace holdout

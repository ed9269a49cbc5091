#pragma once

#include "engine/render/ShelfPacker.h"
#include "engine/render/Sprite.h"
#include "engine/render/VectorRasterizer.h"

#include <memory>
#include <vector>

namespace engine {

// The pages that rasterised sprites live on. Sprites from one page draw in one batch, so the
// pages are large and filled in turn.
class SpriteAtlas {
public:
    static constexpr int kPageSize = 2048;
    static constexpr int kPadding = 2; // border round each picture, so filtering never bleeds a neighbour in

    static SpriteAtlas& Get();

    // Copies the image onto a page and points the sprite's page, texture and uv box at it.
    // Returns false (sprite untouched) when the image is larger than a page.
    bool Place(const VectorRasterizer::Image& image, Sprite& sprite);
    const std::vector<std::shared_ptr<Texture>>& pages() const { return pages_; }

private:
    struct Page {
        std::shared_ptr<Texture> texture;
        ShelfPacker packer{kPageSize, kPageSize};
    };
    std::vector<Page> pagesData_;
    std::vector<std::shared_ptr<Texture>> pages_;
};

} // namespace engine

#include "engine/render/SpriteAtlas.h"

#include <algorithm>

namespace engine {

SpriteAtlas& SpriteAtlas::Get() {
    static SpriteAtlas atlas;
    return atlas;
}

bool SpriteAtlas::Place(const VectorRasterizer::Image& image, Sprite& sprite) {
    int w = image.width + 2 * kPadding, h = image.height + 2 * kPadding;
    if (w > kPageSize || h > kPageSize) return false;
    std::optional<PackedSpot> spot;
    size_t pageIndex = 0;
    for (; pageIndex < pagesData_.size() && !spot; ++pageIndex)
        spot = pagesData_[pageIndex].packer.Insert(w, h);
    if (spot)
        --pageIndex;
    else {
        pagesData_.push_back({Texture::Create(kPageSize, kPageSize), ShelfPacker(kPageSize, kPageSize)});
        pages_.push_back(pagesData_.back().texture);
        pageIndex = pagesData_.size() - 1;
        spot = pagesData_[pageIndex].packer.Insert(w, h);
    }
    Texture& page = *pagesData_[pageIndex].texture;
    int ox = spot->x + kPadding, oy = spot->y + kPadding;
    Rgba8* px = page.data();
    // The border is the picture's edge pixels repeated, so filtering at the edge of a tile that
    // meets its neighbour sees its own colour instead of a transparent seam.
    for (int y = -kPadding; y < image.height + kPadding; ++y)
        for (int x = -kPadding; x < image.width + kPadding; ++x) {
            int sx = std::clamp(x, 0, image.width - 1), sy = std::clamp(y, 0, image.height - 1);
            px[static_cast<size_t>(oy + y) * kPageSize + ox + x] =
                image.pixels[static_cast<size_t>(sy) * image.width + sx];
        }
    page.MarkChanged();
    constexpr float inv = 1.0f / kPageSize;
    sprite.atlasPage = static_cast<int>(pageIndex);
    sprite.texture = pagesData_[pageIndex].texture;
    sprite.uvMin = {static_cast<float>(ox) * inv, static_cast<float>(oy) * inv};
    sprite.uvMax = {static_cast<float>(ox + image.width) * inv, static_cast<float>(oy + image.height) * inv};
    return true;
}

} // namespace engine

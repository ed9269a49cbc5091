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
    page.MarkRowsChanged(oy - kPadding, oy + image.height + kPadding);
    constexpr float inv = 1.0f / kPageSize;
    // The drawn part, one pixel wider all round so filtering at its edge is as without trimming.
    int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.pixels[static_cast<size_t>(y) * image.width + x].a > 0)
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
                maxY = std::max(maxY, y);
    if (maxX >= 0) {
        float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
        sprite.trimMin = {static_cast<float>(std::max(minX - 1, 0)) / w,
                          static_cast<float>(std::max(minY - 1, 0)) / h};
        sprite.trimMax = {static_cast<float>(std::min(maxX + 2, image.width)) / w,
                          static_cast<float>(std::min(maxY + 2, image.height)) / h};
    }
    sprite.atlasPage = static_cast<int>(pageIndex);
    sprite.texture = pagesData_[pageIndex].texture;
    sprite.uvMin = {static_cast<float>(ox) * inv, static_cast<float>(oy) * inv};
    sprite.uvMax = {static_cast<float>(ox + image.width) * inv, static_cast<float>(oy + image.height) * inv};
    return true;
}

} // namespace engine

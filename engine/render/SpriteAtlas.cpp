#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

SpriteAtlas& SpriteAtlas::Get() {
    // Never destroyed: sprites held by other static data may be let go after it at exit.
    static SpriteAtlas* atlas = new SpriteAtlas;
    return *atlas;
}

SpriteAtlas::Spot SpriteAtlas::Reserve(int width, int height) {
    for (size_t page = 0; page < pagesData_.size(); ++page)
        if (auto spot = pagesData_[page].packer.Insert(width, height))
            return {page, spot->x, spot->y, width, height};
    pagesData_.push_back({Texture::Create(kPageSize, kPageSize), ShelfPacker(kPageSize, kPageSize)});
    pages_.push_back(pagesData_.back().texture);
    auto spot = pagesData_.back().packer.Insert(width, height);
    return {pagesData_.size() - 1, spot->x, spot->y, width, height};
}

void SpriteAtlas::PointAt(Sprite& sprite, const Spot& spot, const std::shared_ptr<Texture>& page) {
    constexpr float inv = 1.0f / kPageSize;
    const int ox = spot.x + kPadding, oy = spot.y + kPadding;
    sprite.atlasPage = static_cast<int>(spot.page);
    sprite.texture = page;
    sprite.uvMin = {static_cast<float>(ox) * inv, static_cast<float>(oy) * inv};
    sprite.uvMax = {static_cast<float>(spot.x + spot.width - kPadding) * inv,
                    static_cast<float>(spot.y + spot.height - kPadding) * inv};
}

std::shared_ptr<Sprite> SpriteAtlas::Place(const VectorRasterizer::Image& image, Sprite sprite) {
    int w = image.width + 2 * kPadding, h = image.height + 2 * kPadding;
    if (w > kPageSize || h > kPageSize) return nullptr;
    const Spot spot = Reserve(w, h);
    Texture& page = *pagesData_[spot.page].texture;
    int ox = spot.x + kPadding, oy = spot.y + kPadding;
    Rgba8* px = page.data();
    // The border is the picture's edge pixels repeated, so filtering at the edge of a tile that
    // meets its neighbour sees its own colour instead of a transparent seam.
    for (int y = -kPadding; y < image.height + kPadding; ++y)
        for (int x = -kPadding; x < image.width + kPadding; ++x) {
            int sx = std::clamp(x, 0, image.width - 1), sy = std::clamp(y, 0, image.height - 1);
            px[static_cast<size_t>(oy + y) * kPageSize + ox + x] =
                image.pixels[static_cast<size_t>(sy) * image.width + sx];
        }
    page.MarkRowsChanged(spot.y, spot.y + spot.height);
    // The drawn part, one pixel wider all round so filtering at its edge is as without trimming.
    int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.pixels[static_cast<size_t>(y) * image.width + x].a > 0)
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
                maxY = std::max(maxY, y);
    if (maxX >= 0) {
        float iw = static_cast<float>(image.width), ih = static_cast<float>(image.height);
        sprite.trimMin = {static_cast<float>(std::max(minX - 1, 0)) / iw,
                          static_cast<float>(std::max(minY - 1, 0)) / ih};
        sprite.trimMax = {static_cast<float>(std::min(maxX + 2, image.width)) / iw,
                          static_cast<float>(std::min(maxY + 2, image.height)) / ih};
    }
    PointAt(sprite, spot, pagesData_[spot.page].texture);
    std::shared_ptr<Sprite> placed(new Sprite(std::move(sprite)), [this](Sprite* s) {
        Forget(s);
        delete s;
    });
    spots_[placed.get()] = spot;
    return placed;
}

void SpriteAtlas::Forget(const Sprite* sprite) {
    auto it = spots_.find(const_cast<Sprite*>(sprite));
    if (it == spots_.end()) return;
    freedPixels_ += static_cast<long long>(it->second.width) * it->second.height;
    spots_.erase(it);
}

void SpriteAtlas::Compact() {
    // With nothing held there is nothing to move, so the pages are cleared whatever was let go.
    if (freedPixels_ == 0 || (freedPixels_ < kCompactAfterFreedPixels && !spots_.empty())) return;
    struct Held {
        Sprite* sprite;
        Spot from;
        std::vector<Rgba8> pixels;
    };
    std::vector<Held> held;
    held.reserve(spots_.size());
    for (auto& [sprite, spot] : spots_) {
        Held h{sprite, spot, std::vector<Rgba8>(static_cast<size_t>(spot.width) * spot.height)};
        const Rgba8* page = pagesData_[spot.page].texture->data();
        for (int row = 0; row < spot.height; ++row)
            std::memcpy(h.pixels.data() + static_cast<size_t>(row) * spot.width,
                        page + static_cast<size_t>(spot.y + row) * kPageSize + spot.x,
                        sizeof(Rgba8) * static_cast<size_t>(spot.width));
        held.push_back(std::move(h));
    }
    // Tallest first fills the shelves best; the name settles ties, so the layout does not depend
    // on where the pictures happen to sit in memory.
    std::sort(held.begin(), held.end(), [](const Held& a, const Held& b) {
        if (a.from.height != b.from.height) return a.from.height > b.from.height;
        if (a.from.width != b.from.width) return a.from.width > b.from.width;
        return a.sprite->name < b.sprite->name;
    });
    for (Page& page : pagesData_) page.packer.Reset();
    size_t pagesUsed = 0;
    for (Held& h : held) {
        const Spot spot = Reserve(h.from.width, h.from.height);
        Rgba8* page = pagesData_[spot.page].texture->data();
        for (int row = 0; row < spot.height; ++row)
            std::memcpy(page + static_cast<size_t>(spot.y + row) * kPageSize + spot.x,
                        h.pixels.data() + static_cast<size_t>(row) * spot.width,
                        sizeof(Rgba8) * static_cast<size_t>(spot.width));
        PointAt(*h.sprite, spot, pagesData_[spot.page].texture);
        spots_[h.sprite] = spot;
        pagesUsed = std::max(pagesUsed, spot.page + 1);
    }
    // One empty page stays for the next scene's new pictures, so going from scene to scene does not
    // make and drop a page each time (which the allocator may not give back in one piece).
    const size_t kept = std::min(pagesData_.size(), pagesUsed + 1);
    pagesData_.resize(kept);
    pages_.resize(kept);
    for (Page& page : pagesData_) page.texture->MarkChanged();
    freedPixels_ = 0;
}

} // namespace engine

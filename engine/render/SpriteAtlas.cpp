#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

SpriteAtlas& SpriteAtlas::Get() {
    // Never destroyed: sprites held by other static data may be let go after it at exit.
    static SpriteAtlas* atlas = new SpriteAtlas;
    return *atlas;
}

std::shared_ptr<Texture> SpriteAtlas::MakePage(int rows) {
    const int steps = (std::max(rows, 1) + kRowStep - 1) / kRowStep;
    return Texture::Create(kPageSize, std::min(steps * kRowStep, kPageSize));
}

std::vector<std::shared_ptr<Texture>> SpriteAtlas::pages() const {
    std::vector<std::shared_ptr<Texture>> textures;
    for (const Page& page : pages_) textures.push_back(page.texture);
    return textures;
}

SpriteAtlas::Spot SpriteAtlas::Pack(std::vector<Page>& pages, int width, int height) {
    for (size_t page = 0; page < pages.size(); ++page)
        if (auto spot = pages[page].packer.Insert(width, height))
            return {page, spot->x, spot->y, width, height};
    pages.emplace_back();
    auto spot = pages.back().packer.Insert(width, height);
    return {pages.size() - 1, spot->x, spot->y, width, height};
}

SpriteAtlas::Spot SpriteAtlas::Reserve(int width, int height) {
    const Spot spot = Pack(pages_, width, height);
    if (!pages_[spot.page].texture)
        pages_[spot.page].texture = MakePage(spot.y + height);
    else
        Grow(spot.page, spot.y + height);
    return spot;
}

void SpriteAtlas::Grow(size_t page, int rows) {
    Page& p = pages_[page];
    if (rows <= p.texture->height()) return;
    std::shared_ptr<Texture> grown = MakePage(rows);
    std::copy(p.texture->pixels().begin(), p.texture->pixels().end(), grown->data());
    p.texture = grown;
    for (auto& [sprite, spot] : spots_)
        if (spot.page == page) PointAt(*sprite, spot, grown);
}

void SpriteAtlas::PointAt(Sprite& sprite, const Spot& spot, const std::shared_ptr<Texture>& page) {
    const float invWidth = 1.0f / static_cast<float>(page->width());
    const float invHeight = 1.0f / static_cast<float>(page->height());
    sprite.atlasPage = static_cast<int>(spot.page);
    sprite.texture = page;
    sprite.uvMin = {static_cast<float>(spot.x + kPadding) * invWidth,
                    static_cast<float>(spot.y + kPadding) * invHeight};
    sprite.uvMax = {static_cast<float>(spot.x + spot.width - kPadding) * invWidth,
                    static_cast<float>(spot.y + spot.height - kPadding) * invHeight};
}

std::shared_ptr<Sprite> SpriteAtlas::Place(const VectorRasterizer::Image& image, Sprite sprite) {
    int w = image.width + 2 * kPadding, h = image.height + 2 * kPadding;
    if (w > kPageSize || h > kPageSize) return nullptr;
    const Spot spot = Reserve(w, h);
    Texture& page = *pages_[spot.page].texture;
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
    PointAt(sprite, spot, pages_[spot.page].texture);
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
    // With nothing held there is nothing to move, so the pages go whatever was let go.
    if (freedPixels_ == 0 || (freedPixels_ < kCompactAfterFreedPixels && !spots_.empty())) return;
    struct Move {
        Sprite* sprite;
        Spot from, to;
    };
    std::vector<Move> moves;
    moves.reserve(spots_.size());
    for (const auto& [sprite, spot] : spots_) moves.push_back({sprite, spot, {}});
    // Tallest first fills the shelves best; the name settles ties, so the layout does not depend
    // on where the pictures happen to sit in memory.
    std::sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) {
        if (a.from.height != b.from.height) return a.from.height > b.from.height;
        if (a.from.width != b.from.width) return a.from.width > b.from.width;
        return a.sprite->name < b.sprite->name;
    });
    // The new layout first, so each new page is made once at the height it needs.
    std::vector<Page> packed;
    for (Move& m : moves) m.to = Pack(packed, m.from.width, m.from.height);
    std::vector<int> rowsUsed(packed.size(), 0);
    for (const Move& m : moves) rowsUsed[m.to.page] = std::max(rowsUsed[m.to.page], m.to.y + m.to.height);
    for (size_t page = 0; page < packed.size(); ++page) packed[page].texture = MakePage(rowsUsed[page]);
    for (const Move& m : moves) {
        const Rgba8* from = pages_[m.from.page].texture->data();
        Rgba8* to = packed[m.to.page].texture->data();
        for (int row = 0; row < m.from.height; ++row)
            std::memcpy(to + static_cast<size_t>(m.to.y + row) * kPageSize + m.to.x,
                        from + static_cast<size_t>(m.from.y + row) * kPageSize + m.from.x,
                        sizeof(Rgba8) * static_cast<size_t>(m.from.width));
        PointAt(*m.sprite, m.to, packed[m.to.page].texture);
        spots_[m.sprite] = m.to;
    }
    pages_ = std::move(packed);
    freedPixels_ = 0;
}

} // namespace engine

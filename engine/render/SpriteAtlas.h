#pragma once

#include "engine/render/ShelfPacker.h"
#include "engine/render/Sprite.h"
#include "engine/render/VectorRasterizer.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

// The pages that rasterised sprites live on. Sprites from one page draw in one batch, so the
// pages are wide and filled in turn; a page is only as tall as the pictures on it need, growing
// by kRowStep rows, so one more scene's pictures cost what they cover rather than a whole page.
// A sprite's room is given back when its last holder lets it go; Compact then moves the pictures
// still held together, so a long session that goes from level to level needs no more room than
// one scene's pictures fill.
class SpriteAtlas {
public:
    static constexpr int kPageSize = 2048; // a page's width, and the height it grows to at most
    static constexpr int kRowStep = 256;
    static constexpr int kPadding = 2; // border round each picture, so filtering never bleeds a neighbour in
    // Room left by sprites let go that makes moving the others together worth it: an eighth of a
    // full page. Less waits for the next scene load.
    static constexpr long long kCompactAfterFreedPixels = static_cast<long long>(kPageSize) * kPageSize / 8;

    // The game's atlas. Others (tests) outlive the sprites they place.
    static SpriteAtlas& Get();
    SpriteAtlas() = default;
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Copies the image onto a page and returns `sprite` (its name, size and pivot) with its page,
    // texture, uv box and drawn part pointing at it. Null when the image is larger than a page.
    std::shared_ptr<Sprite> Place(const VectorRasterizer::Image& image, Sprite sprite);
    // When sprites let go left enough room (kCompactAfterFreedPixels), packs the pictures still
    // held anew onto pages just tall enough for them, and lets go of the old pages. Sprites keep
    // their pictures; their page, texture and uv box change.
    void Compact();

    std::vector<std::shared_ptr<Texture>> pages() const;
    size_t pictureCount() const { return spots_.size(); }
    long long freedPixels() const { return freedPixels_; }

private:
    // A picture's block on a page, its border included.
    struct Spot {
        size_t page = 0;
        int x = 0, y = 0, width = 0, height = 0;
    };
    struct Page {
        std::shared_ptr<Texture> texture; // null until the first picture is placed
        ShelfPacker packer{kPageSize, kPageSize};
    };
    // Where a block goes on `pages`, a page added at the end when none has room.
    static Spot Pack(std::vector<Page>& pages, int width, int height);
    Spot Reserve(int width, int height);
    // Makes the page at least `rows` tall, its pictures kept and their sprites pointed at the new texture.
    void Grow(size_t page, int rows);
    void Forget(const Sprite* sprite);
    static std::shared_ptr<Texture> MakePage(int rows);
    static void PointAt(Sprite& sprite, const Spot& spot, const std::shared_ptr<Texture>& page);

    std::vector<Page> pages_;
    std::unordered_map<Sprite*, Spot> spots_;
    long long freedPixels_ = 0;
};

} // namespace engine

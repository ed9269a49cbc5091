/*
 * Turns a sprite into a standalone texture and remembers the result for that sprite. Of looks in
 * the cache first; on a miss it prunes the cache, lets CutOut copy and if needed rescale the
 * pixels, and stores the texture, so later calls for the same sprite share it.
 */
#include "game/presentation/DecalPixels.h"

#include "engine/core/WhileAliveCache.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace holdout {

namespace {
// Entries of sprites gone are dropped as new ones come, so the cache follows the scenes instead
// of keeping every decal ever painted.
engine::WhileAliveCache<engine::Sprite, std::shared_ptr<const engine::Texture>>& Cache() {
    static engine::WhileAliveCache<engine::Sprite, std::shared_ptr<const engine::Texture>> cache;
    return cache;
}

std::shared_ptr<const engine::Texture> CutOut(const engine::Sprite& s) {
    const engine::Texture& page = *s.texture;
    // The corners are fractions of the page, and rounding absorbs float error: 0.25 on a page 1024
    // wide gives pixel 256. Each side below is at least 1, so a sliver still yields a texture.
    const int x0 = static_cast<int>(std::lround(s.uvMin.x * static_cast<float>(page.width())));
    const int y0 = static_cast<int>(std::lround(s.uvMin.y * static_cast<float>(page.height())));
    const int x1 = static_cast<int>(std::lround(s.uvMax.x * static_cast<float>(page.width())));
    const int y1 = static_cast<int>(std::lround(s.uvMax.y * static_cast<float>(page.height())));
    engine::Texture block(std::max(x1 - x0, 1), std::max(y1 - y0, 1));
    block.CopyBlock(page, x0, y0, block.width(), block.height(), 0, 0);
    const int w = std::max(1, static_cast<int>(std::lround(s.size.x)));
    const int h = std::max(1, static_cast<int>(std::lround(s.size.y)));
    // Pixels already at one per unit skip the render target.
    if (w == block.width() && h == block.height()) return std::make_shared<engine::Texture>(std::move(block));
    engine::RenderTexture scaled(w, h);
    scaled.DrawTexture({0, 0, static_cast<float>(w), static_cast<float>(h)}, block);
    return scaled.texture();
}
} // namespace

std::shared_ptr<const engine::Texture> DecalPixels::Of(const engine::Asset<engine::Sprite>& sprite) {
    if (!sprite || !sprite->texture) return nullptr;
    auto& cache = Cache();
    if (const auto* kept = cache.Find(sprite.data)) return *kept;
    cache.Prune();
    return cache.Put(sprite.data, CutOut(*sprite));
}

} // namespace holdout

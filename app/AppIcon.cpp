/*
 * Turns a vector picture from the data directory into a square block of RGBA bytes. The text is
 * found, parsed as a sprite and rasterized, then copied row by row into the result. A missing file
 * and an exception on the way both end as an empty result with the reason in `error`.
 */
#include "app/AppIcon.h"

#include "engine/core/Json.h"
#include "engine/data/DataPaths.h"
#include "engine/render/SpriteFile.h"
#include "engine/render/VectorRasterizer.h"

#include <algorithm>

namespace holdout {

std::optional<std::vector<uint8_t>> PaintAppIcon(int size, std::string& error) {
    const auto file = engine::DataPaths::Get().Find("sprites/AppIcon.json");
    const auto text = file ? engine::ReadFileText(*file) : std::nullopt;
    if (!text) {
        error =
            "no sprites/AppIcon.json in the data directory " + engine::DataPaths::Get().dataDir().string();
        return std::nullopt;
    }
    try {
        const engine::SpriteFile sprite =
            engine::SpriteFile::Parse(engine::Json::parse(*text), file->string());
        // The longer side fills the square: a 200 x 100 picture at size 64 gets scale 0.32 and
        // covers about 64 x 32 pixels.
        const float scale = static_cast<float>(size) / std::max(sprite.size.x, sprite.size.y);
        const auto image = engine::VectorRasterizer::Rasterize(sprite.shapes, sprite.size, scale);
        // Zeroed bytes are transparent, so whatever a narrower or lower picture leaves uncovered
        // stays clear.
        std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
        for (int y = 0; y < std::min(size, image.height); ++y)
            for (int x = 0; x < std::min(size, image.width); ++x) {
                // The painter's row 0 is the bottom one.
                const engine::Rgba8& p =
                    image.pixels[static_cast<size_t>(image.height - 1 - y) * image.width + x];
                uint8_t* out = &rgba[(static_cast<size_t>(y) * size + x) * 4];
                out[0] = p.r;
                out[1] = p.g;
                out[2] = p.b;
                out[3] = p.a;
            }
        return rgba;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

} // namespace holdout

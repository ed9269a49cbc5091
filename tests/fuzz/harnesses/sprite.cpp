// A vector sprite file read and rasterised, as the first use of "@sprites/Name" does (the picture
// itself is not kept in the atlas, which a long run would fill).
#include "engine/render/SpriteAssets.h"
#include "engine/render/VectorRasterizer.h"
#include "tests/fuzz/FuzzHarness.h"

#include <stdexcept>

HOLDOUT_FUZZ_HARNESS(sprite) {
    holdout::fuzz::WriteData("sprites/FuzzSprite.json", input);
    try {
        engine::SpriteFile file = engine::SpriteAssets::ReadFile("FuzzSprite");
        engine::VectorRasterizer::Rasterize(file.shapes, file.size, file.resolution);
    } catch (const std::runtime_error&) {
    }
}

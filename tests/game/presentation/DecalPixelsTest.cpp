#include "game/presentation/DecalPixels.h"

#include "engine/core/Json.h"
#include "engine/render/SpriteAssets.h"

#include <gtest/gtest.h>
#include <string>

namespace holdout {
namespace {

engine::Asset<engine::Sprite> Square(float resolution, const std::string& name) {
    engine::Json file =
        engine::Json::parse(R"({"size": [20, 10], "resolution": )" + std::to_string(resolution) +
                            R"(, "shapes": [{"type": "rect", "rect": [0, 0, 10, 10], "fill": "#ff0000"},
                                                         {"type": "rect", "rect": [10, 0, 10, 10], "fill": "#0000ff"}]})");
    return {engine::SpriteAssets::Build(engine::SpriteFile::Parse(file, name + ".json"), name), name};
}

// The stain is cut out of the shared atlas page at one pixel per world unit, whatever the
// sprite's own resolution, with its left half left and its bottom row at the bottom.
TEST(DecalPixels, CutsTheSpriteOutAtOnePixelPerUnit) {
    for (float resolution : {1.0f, 2.0f}) {
        auto sprite = Square(resolution, "DecalSquare" + std::to_string(static_cast<int>(resolution)));
        auto texture = DecalPixels::Of(sprite);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), 20) << resolution;
        EXPECT_EQ(texture->height(), 10) << resolution;
        EXPECT_EQ(texture->GetPixel32(3, 0), (engine::Rgba8{255, 0, 0, 255})) << resolution;
        EXPECT_EQ(texture->GetPixel32(16, 9), (engine::Rgba8{0, 0, 255, 255})) << resolution;
        EXPECT_EQ(DecalPixels::Of(sprite), texture) << "cut out once per sprite";
    }
    EXPECT_EQ(DecalPixels::Of({}), nullptr);
}

} // namespace
} // namespace holdout

/*
 * Follows vector pictures through their stages: contours to the coverage of each pixel, shapes to
 * painted pixels, sprite files to parse errors, and named sprites to their place in the atlas. The
 * coverage tests compare with areas worked out by hand or from the contour itself, so they need no
 * reference images. The sprite tests load the packaged files by name, and the pages they look at
 * belong to the atlas shared by the whole process.
 */
#include "engine/core/Asset.h"
#include "engine/render/CoverageRasterizer.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteFile.h"
#include "engine/render/VectorRasterizer.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

using namespace engine;

TEST(CoverageRasterizer, GivesTheExactAreaOfEachPixelUnderASquare) {
    CoverageRasterizer r;
    r.Reset(4, 4);
    r.AddContour({{0.5f, 0.5f}, {2.5f, 0.5f}, {2.5f, 2.5f}, {0.5f, 2.5f}}); // 2x2 square off the grid by half
    const auto& c = r.Resolve();
    // Coverage is stored row by row, so a pixel is at y times the width, plus x.
    auto at = [&](int x, int y) { return c[static_cast<size_t>(y) * 4 + x]; };
    // The square runs from 0.5 to 2.5 on both axes. It covers half of pixel (0, 0) each way, 0.5 *
    // 0.5 = 0.25; pixel (1, 0) over its full width but half its height, 0.5; pixel (1, 1) wholly;
    // and it ends before (3, 3).
    EXPECT_NEAR(at(0, 0), 0.25f, 1e-5);
    EXPECT_NEAR(at(1, 0), 0.5f, 1e-5);
    EXPECT_NEAR(at(1, 1), 1.0f, 1e-5);
    EXPECT_NEAR(at(2, 2), 0.25f, 1e-5);
    EXPECT_NEAR(at(3, 3), 0.0f, 1e-5);
}

TEST(CoverageRasterizer, ADiscCoversItsAreaWithSoftEdges) {
    CoverageRasterizer r;
    r.Reset(20, 20);
    auto disc = VectorShape::Ellipse({10, 10}, {6, 6}, 1);
    r.AddContour(disc);
    float sum = 0;
    int partial = 0;
    for (float v : r.Resolve()) {
        sum += v;
        if (v > 0.05f && v < 0.95f) ++partial;
    }
    // The contour is a polygon, so the sum must match the polygon's own area closely, but the true
    // circle's, about 113.1, only roughly.
    EXPECT_NEAR(sum, VectorShape::SignedArea(disc), 1e-3f);
    EXPECT_NEAR(sum, 3.14159f * 36, 3.0f);
    EXPECT_GT(partial, 12) << "the rim is anti-aliased";
}

TEST(CoverageRasterizer, AReversedInnerContourCutsAHole) {
    CoverageRasterizer r;
    r.Reset(8, 8);
    r.AddContour({{1, 1}, {7, 1}, {7, 7}, {1, 7}});
    // Listed in the opposite direction to the outer square, so where both lie their contributions
    // cancel. With the same direction they would not, and the hole would not appear.
    r.AddContour({{3, 3}, {3, 5}, {5, 5}, {5, 3}});
    const auto& c = r.Resolve();
    // Pixel (4, 4) is inside the hole, which spans 3 to 5; pixel (2, 2) is in the ring between 1
    // and 3.
    EXPECT_NEAR(c[4 * 8 + 4], 0, 1e-5);
    EXPECT_NEAR(c[2 * 8 + 2], 1, 1e-5);
}

// Summed over its rows, this edge's x lands a rounding error left of the canvas; its coverage
// still goes to column 0 and nothing is written outside the canvas (the sanitizer build checks).
TEST(CoverageRasterizer, AnEdgeEndingOnTheBorderStaysInsideTheCanvas) {
    CoverageRasterizer r;
    r.Reset(4, 2);
    const std::vector<Vec2> sliver{{0.013f, 0.198f}, {0.0f, 0.2826f}, {2.0f, 0.2826f}};
    r.AddContour(sliver);
    float sum = 0;
    for (float v : r.Resolve()) sum += v;
    // The sliver has a base of 2 and a height of 0.0846, so an area of about 0.085. SignedArea's
    // sign follows the direction of the points, and only the size is compared here.
    EXPECT_NEAR(sum, std::fabs(VectorShape::SignedArea(sliver)), 1e-4f);
}

TEST(VectorRasterizer, OutlinesCoverTheEdgeAndGradientsRunAlongTheirAxis) {
    VectorShape s;
    s.contours.push_back(VectorShape::Rectangle({2, 2}, {14, 14}, 0, 1));
    // The gradient's axis runs from x = 2 to x = 14. At the centre of pixel 4 a linear blend is
    // (4.5 - 2) / 12, about 0.21 of the way, with red near 202 and blue near 53; pixel 12 is about
    // 0.88 along, so blue leads. The limits below leave room round these values.
    s.fill = Paint{Color::White(), {{1, 0, 0, 1}, {0, 0, 1, 1}}, {2, 0}, {14, 0}};
    s.outline = Paint{Color::Black(), {}, {}, {}};
    // Half the width lies on each side of the edge: the left line covers x 1 to 3, which is pixels
    // 1 and 2, and leaves pixel 0 clear.
    s.outlineWidth = 2;
    auto img = VectorRasterizer::Rasterize({s}, {16, 16}, 1);
    ASSERT_EQ(img.width, 16);
    auto px = [&](int x, int y) { return img.pixels[static_cast<size_t>(y) * 16 + x]; };
    EXPECT_EQ(px(0, 8).a, 0);
    EXPECT_EQ(px(1, 8), (Rgba8{0, 0, 0, 255})) << "outline centred on the edge at x = 2";
    EXPECT_EQ(px(2, 8), (Rgba8{0, 0, 0, 255}));
    Rgba8 left = px(4, 8), right = px(12, 8);
    EXPECT_GT(left.r, 180);
    EXPECT_LT(left.b, 80);
    EXPECT_GT(right.b, 180);
    EXPECT_LT(right.r, 80);
}

TEST(SpriteFile, DamagedFilesGiveMessagesNamingFileShapeAndProblem) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each message is only the start of the expected text. In the last two cases size times
    // resolution passes the limit of 2044: 4096 * 8 = 32768, and 1100 with no resolution given is
    // doubled to 2200.
    const Case cases[] = {
        {R"([])", "x.json: the file must hold an object"},
        {R"({"shapes": []})", "x.json: needs \"size\""},
        {R"({"size": [10, 10], "shapes": [{"type": "star", "fill": "red"}]})",
         "x.json: shape 0: \"type\" must be"},
        {R"({"size": [10, 10], "shapes": [{"type": "circle", "center": [1, 1], "fill": "red"}]})",
         "x.json: shape 0: needs \"radius\""},
        {R"({"size": [10, 10], "shapes": [{"type": "circle", "center": [1, 1], "radius": 2, "fill": "#12"}]})",
         "x.json: shape 0: \"fill\" must be a colour"},
        {R"({"size": [10, 10], "shapes": [{"type": "rect", "rect": [0, 0, 2, 2]}]})",
         "x.json: shape 0: needs \"fill\", \"gradient\" or \"outline\""},
        {R"({"size": [10, 10], "shapes": [{"type": "polygon", "points": [[0, 0], [1, 1]], "fill": "red"}]})",
         "x.json: shape 0: \"points\" must list at least three"},
        {R"({"size": [10, 10], "colour": 1, "shapes": []})", "x.json: unknown key \"colour\""},
        // Geometry beyond any picture, which the rasteriser's pixel arithmetic cannot hold, and a
        // canvas the atlas would refuse only after it was painted.
        {R"({"size": [10, 10], "shapes": [{"type": "circle", "center": [1e30, 1], "radius": 2, "fill": "red"}]})",
         "x.json: shape 0: \"center\" must be a number from -100000 to 100000"},
        {R"({"size": [10, 10], "shapes": [{"type": "rect", "rect": [0, 0, 2, 2], "radius": 3e38, "fill": "red"}]})",
         "x.json: shape 0: \"radius\" must be a number from"},
        {R"({"size": [10, 10], "shapes": [{"type": "rect", "rect": [0, 0, 2, 2],
             "gradient": {"from": [0, 0], "to": [-3e38, 1], "colors": ["red", "blue"]}}]})",
         "x.json: shape 0: \"to\" must be a number from"},
        {R"({"size": [10, 10], "shapes": [{"type": "rect", "rect": [0, 0, 2, 2], "outline": "red", "outlineWidth": -1}]})",
         "x.json: shape 0: \"outlineWidth\" must not be negative"},
        {R"({"size": [4096, 4096], "resolution": 8, "shapes": []})",
         "x.json: at resolution 8 the picture is 32768 pixels across, the atlas holds at most 2044"},
        {R"({"size": [1100, 10], "shapes": []})",
         "x.json: at resolution 2 the picture is 2200 pixels across"},
    };
    for (const Case& c : cases) {
        try {
            SpriteFile::Parse(Json::parse(c.json), "x.json");
            // Reached only when nothing was thrown. An exception of a type not derived from
            // std::runtime_error is not caught below and ends the test before the remaining cases.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const std::runtime_error& e) {
            // Searching backwards from position 0 can match only at the very start, so the result
            // is 0 exactly when the text begins with the message.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

TEST(SpriteAssets, SampleSpritesLoadByNameIntoOneAtlasPage) {
    for (const char* name : {"Hero", "Zombie", "Crate", "GroundTile"}) {
        auto sprite = AssetRegistry::Get().LoadAs<Sprite>(name);
        ASSERT_TRUE(sprite) << name;
        EXPECT_EQ(sprite->atlasPage, 0) << name;
        EXPECT_EQ(sprite->texture, SpriteAtlas::Get().pages().at(0));
        EXPECT_GT(sprite->uvMax.x, sprite->uvMin.x);
    }
    auto crate = AssetRegistry::Get().LoadAs<Sprite>("Crate");
    // The crate's centre is its plain panel colour, rasterised at two pixels a unit.
    int cx = static_cast<int>((crate->uvMin.x + crate->uvMax.x) * 0.5f * SpriteAtlas::kPageSize);
    // A page has a fixed width but grows in height, so v is scaled by the texture's own height and
    // u by kPageSize.
    int cy = static_cast<int>((crate->uvMin.y + crate->uvMax.y) * 0.5f * crate->texture->height());
    EXPECT_EQ(crate->texture->GetPixel32(cx, cy), (Rgba8{0xb0, 0x7a, 0x42, 255}));
    EXPECT_NEAR((crate->uvMax.x - crate->uvMin.x) * SpriteAtlas::kPageSize, 128, 0.01);
    // Only the drawn part is filled when shown: the hero stands in a box wider than himself.
    auto hero = AssetRegistry::Get().LoadAs<Sprite>("Hero");
    // The trim corners are fractions of the sprite's box: the crate fills its box from 0 to 1, the
    // hero leaves a margin.
    EXPECT_GT(hero->trimMin.x, 0.1f);
    EXPECT_LT(hero->trimMax.y, 1.0f);
    EXPECT_EQ(crate->trimMin, (Vec2{0, 0}));
    EXPECT_EQ(crate->trimMax, (Vec2{1, 1}));
    EXPECT_THROW(SpriteAssets::Load("NoSuchSprite"), std::runtime_error);
}

TEST(SpriteAssets, EveryPackagedSpriteFileLoads) {
    int count = 0;
    for (auto& entry :
         std::filesystem::directory_iterator(std::string(HOLDOUT_SOURCE_DIR) + "/assets/sprites")) {
        // The file name without its extension is the name that Load takes.
        if (entry.path().extension() != ".json") continue;
        ++count;
        EXPECT_NO_THROW(SpriteAssets::Load(entry.path().stem().string())) << entry.path();
    }
    // Without this a folder holding no sprite files would pass, since the loop would check
    // nothing.
    EXPECT_GE(count, 4);
}

#include "engine/render/Texture.h"

#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Texture, ReadsAndWritesPixelsAndIgnoresOutOfRange) {
    Texture t(4, 3);
    EXPECT_EQ(t.GetPixel32(0, 0), (Rgba8{0, 0, 0, 0}));
    uint64_t v = t.version();
    t.SetPixel(3, 2, {1, 0.5f, 0, 1});
    EXPECT_GT(t.version(), v);
    EXPECT_EQ(t.GetPixel32(3, 2), (Rgba8{255, 128, 0, 255}));
    t.SetPixel32(4, 0, {1, 2, 3, 4});
    t.SetPixel32(-1, 0, {1, 2, 3, 4});
    EXPECT_EQ(t.GetPixel32(4, 0), (Rgba8{}));
    EXPECT_FALSE(t.SetPixels32(std::vector<Rgba8>(5)));
    EXPECT_TRUE(t.SetPixels32(std::vector<Rgba8>(12, {9, 9, 9, 9})));
    EXPECT_EQ(t.GetPixel32(2, 1), (Rgba8{9, 9, 9, 9}));
}

TEST(RenderTexture, TemporaryTargetsAreReusedAfterRelease) {
    auto a = RenderTexture::GetTemporary(16, 8);
    RenderTexture::ReleaseTemporary(a);
    auto b = RenderTexture::GetTemporary(16, 8);
    EXPECT_EQ(a, b);
    auto c = RenderTexture::GetTemporary(16, 8);
    EXPECT_NE(b, c);
    RenderTexture::ReleaseTemporary(b);
    RenderTexture::ReleaseTemporary(c);
}

// The floor painter's round trip: copy a tile in, paint a decal at pixel coordinates measured
// from the top, read the target back into the tile.
TEST(RenderTexture, PaintsAtTopDownPixelCoordinatesAndReadsBack) {
    Texture tile(6, 4, {0, 0, 255, 255});
    Texture decal(2, 2, {255, 0, 0, 255});
    decal.SetPixel32(0, 1, {0, 255, 0, 255}); // its top-left pixel
    auto target = RenderTexture::GetTemporary(6, 4);
    target->CopyFrom(tile);
    target->DrawTexture({1, 0, 2, 2}, decal);
    Texture back(6, 4);
    target->ReadPixels({0, 0, 6, 4}, back, 0, 0);
    RenderTexture::ReleaseTemporary(target);
    // The decal's top-left lands at column 1 of the top row (y = 3 counted from the bottom).
    EXPECT_EQ(back.GetPixel32(1, 3), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(back.GetPixel32(2, 3), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(back.GetPixel32(1, 2), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(back.GetPixel32(0, 3), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(back.GetPixel32(3, 3), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(back.GetPixel32(1, 1), (Rgba8{0, 0, 255, 255}));
}

TEST(RenderTexture, BlendsByAlphaScalesAndClipsAtTheEdges) {
    RenderTexture target(4, 4);
    target.Clear({0, 0, 1, 1});
    Texture half(1, 1, {255, 0, 0, 128});
    target.DrawTexture({-2, -2, 4, 4}, half); // mostly off the target: only the top-left 2x2 is hit
    const Texture& t = *target.texture();
    Rgba8 mixed = t.GetPixel32(0, 3);
    EXPECT_NEAR(mixed.r, 128, 1);
    EXPECT_NEAR(mixed.b, 127, 1);
    EXPECT_EQ(mixed.a, 255);
    EXPECT_EQ(t.GetPixel32(1, 2), mixed);
    EXPECT_EQ(t.GetPixel32(2, 3), (Rgba8{0, 0, 255, 255}));
    Texture transparent(2, 2);
    target.Clear();
    target.DrawTexture({0, 0, 4, 4}, half);
    EXPECT_EQ(t.GetPixel32(3, 0), (Rgba8{255, 0, 0, 128})) << "over nothing the colour stays itself";
    target.CopyFrom(transparent); // scaled copy replaces everything
    EXPECT_EQ(t.GetPixel32(3, 3), (Rgba8{}));
}

#include "engine/render/Texture.h"

#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <iterator>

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

namespace {
// Straight-alpha "over" in floats, rounded to bytes the way the library's own lround does.
Rgba8 ReferenceOver(Rgba8 source, Rgba8 dest, Color tint) {
    auto f = [](uint8_t v) { return static_cast<float>(v) / 255.0f; };
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    Color s{f(source.r) * tint.r, f(source.g) * tint.g, f(source.b) * tint.b, f(source.a) * tint.a};
    if (s.a <= 0) return dest;
    Color d{f(dest.r), f(dest.g), f(dest.b), f(dest.a)};
    float a = s.a + d.a * (1 - s.a);
    if (a <= 0) return {0, 0, 0, byte(a)};
    return {byte((s.r * s.a + d.r * d.a * (1 - s.a)) / a), byte((s.g * s.a + d.g * d.a * (1 - s.a)) / a),
            byte((s.b * s.a + d.b * d.a * (1 - s.a)) / a), byte(a)};
}
} // namespace

// Every source alpha that has a shortcut (none, full) and some that have not, over transparent,
// faint, half and opaque paint, untinted (twice, the second time from remembered blends) and
// tinted: each pixel comes out as the float blend does.
TEST(RenderTexture, BlendsEveryAlphaPairToTheSameBytesAsTheFloatFormula) {
    const uint8_t alphas[] = {0, 1, 127, 128, 204, 254, 255};
    // Some a step apart in one channel only, so a blend remembered for the wrong pixel shows.
    const Rgba8 colours[] = {{122, 10, 10, 0}, {126, 10, 10, 0},   {122, 14, 10, 0},
                             {122, 10, 14, 0}, {255, 255, 255, 0}, {0, 3, 250, 0}};
    const Color tints[] = {Color::White(), Color::White(), {1, 0.5f, 0.25f, 0.8f}};
    for (const Color& tint : tints) {
        // One source pixel per (colour, alpha), one row per (colour, alpha) of the paint below.
        const int n = static_cast<int>(std::size(alphas) * std::size(colours));
        Texture source(n, 1);
        RenderTexture target(n, n);
        for (int i = 0; i < n; ++i) {
            Rgba8 c = colours[static_cast<size_t>(i) / std::size(alphas)];
            c.a = alphas[static_cast<size_t>(i) % std::size(alphas)];
            source.SetPixel32(i, 0, c);
            for (int x = 0; x < n; ++x) target.texture()->SetPixel32(x, n - 1 - i, c);
        }
        Texture before = *target.texture();
        target.DrawTexture({0, 0, static_cast<float>(n), static_cast<float>(n)}, source, tint);
        for (int row = 0; row < n; ++row)
            for (int x = 0; x < n; ++x) {
                Rgba8 dest = before.GetPixel32(x, n - 1 - row);
                Rgba8 got = target.texture()->GetPixel32(x, n - 1 - row);
                Rgba8 want = ReferenceOver(source.GetPixel32(x, 0), dest, tint);
                ASSERT_EQ(got, want) << "source " << x << " over row " << row << " tinted " << (tint.g != 1);
            }
    }
}

// Read-backs clipped on every side land where the pixel-by-pixel rule puts them and touch
// nothing else.
TEST(RenderTexture, ReadsBackBlocksClippedAtEitherTexture) {
    RenderTexture target(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            target.texture()->SetPixel32(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7, 255});
    struct Case {
        RectF rect;
        int destX, destY;
    };
    const Case cases[] = {
        {{0, 0, 5, 4}, 0, 0}, {{-2, -1, 4, 3}, 1, 0}, {{3, 2, 4, 4}, -1, 2}, {{1, 1, 2, 2}, 4, 4}};
    for (const Case& c : cases) {
        Texture dest(5, 5, {9, 9, 9, 9});
        target.ReadPixels(c.rect, dest, c.destX, c.destY);
        const int x0 = static_cast<int>(c.rect.x), y0 = static_cast<int>(c.rect.y);
        const int w = static_cast<int>(c.rect.width), h = static_cast<int>(c.rect.height);
        for (int dy = 0; dy < 5; ++dy)
            for (int dx = 0; dx < 5; ++dx) {
                int col = dx - c.destX, row = c.destY + h - 1 - dy;
                int sx = x0 + col, sy = 3 - (y0 + row);
                bool inside =
                    col >= 0 && col < w && row >= 0 && row < h && sx >= 0 && sx < 5 && sy >= 0 && sy < 4;
                Rgba8 want = inside ? target.texture()->GetPixel32(sx, sy) : Rgba8{9, 9, 9, 9};
                ASSERT_EQ(dest.GetPixel32(dx, dy), want) << "case at " << c.destX << "," << c.destY;
            }
    }
}

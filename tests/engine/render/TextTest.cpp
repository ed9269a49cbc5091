/*
 * Follows text from glyph layout to the vertices that are drawn. The layout test measures glyph
 * rectangles directly; the others fill a world or its screen list, run a frame and read what the
 * device recorded for it. The device scope is declared before the world in each of them, so it is
 * destroyed after it. Positions that depend on glyph shapes are compared with a tolerance, those
 * that are plain arithmetic exactly.
 */
#include "NullDeviceScope.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphLayout.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace engine;

TEST(GlyphLayout, WrapsAtSpacesAlignsAndColoursRuns) {
    Font& font = Font::Default();
    ASSERT_TRUE(font.loaded()) << "DejaVu Sans should be in the build's fonts folder";
    TextStyle style;
    style.size = 20;
    GlyphLayoutResult one = GlyphLayout::Layout(font, "Wave 3", {0, 0, 1000, 100}, style);
    EXPECT_EQ(one.lines, 1);
    EXPECT_EQ(one.glyphs.size(), 5u) << "the space has no picture";
    // How many lines come out depends on the font's widths, so the count has only a lower bound,
    // while the 90 units of the box are a hard limit.
    GlyphLayoutResult wrapped =
        GlyphLayout::Layout(font, "zombies are coming closer", {0, 0, 90, 200}, style);
    EXPECT_GE(wrapped.lines, 3);
    EXPECT_LE(wrapped.size.x, 90);
    // The same style object serves the layouts below, so wrapping stays off for them too.
    style.wrap = false;
    EXPECT_EQ(GlyphLayout::Layout(font, "zombies are coming closer", {0, 0, 90, 200}, style).lines, 1);

    // The middle of the box is (100, 50). The rectangles measured are those of the glyphs, which
    // need not sit evenly in their line, hence the margins of 3 and 6.
    style.alignment = TextAlign::MiddleCenter;
    GlyphLayoutResult centred = GlyphLayout::Layout(font, "ab", {0, 0, 200, 100}, style);
    float left = centred.glyphs.front().rect.x, right = centred.glyphs.back().rect.xMax();
    EXPECT_NEAR((left + right) / 2, 100, 3);
    float mid = (centred.glyphs.front().rect.y + centred.glyphs.front().rect.yMax()) / 2;
    EXPECT_NEAR(mid, 50, 6);

    style.alignment = TextAlign::UpperLeft;
    GlyphLayoutResult coloured = GlyphLayout::Layout(font, "a<color=red>b</color>", {0, 0, 200, 100}, style);
    ASSERT_EQ(coloured.glyphs.size(), 2u);
    EXPECT_EQ(coloured.glyphs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(coloured.glyphs[0].color, Color::White());
    // In UTF-8 these six letters take twelve bytes, so six glyphs show that characters are decoded
    // and not single bytes.
    EXPECT_EQ(GlyphLayout::Layout(font, "Привет", {0, 0, 400, 100}, style).glyphs.size(), 6u) << "Cyrillic";
}

TEST(ScreenDrawList, InterfaceQuadsAndTextOfOneTextureBatchInOrder) {
    NullDeviceScope scope;
    World world;
    auto& rs = world.RequireSystem<RenderSystem>();
    rs.screen().SetCanvasSize({640, 360}); // half the screen: everything doubles
    rs.screen().AddQuad({{10, 20, 100, 50}, {0, 0, 0, 0.5f}, {}});
    ScreenText label;
    label.text = "Money: <color=yellow>120</color>";
    label.rect = {10, 20, 300, 40};
    rs.screen().AddText(label);
    world.Frame(1.0f / 60);
    auto& calls = scope.device.drawCalls();
    ASSERT_EQ(calls.size(), 1u) << "colour blocks use the glyph texture's white corner";
    // The block's (10, 20) doubles to (20, 40), and its alpha of 0.5 gives 127.5, rounded to the
    // byte 128.
    const Vertex& corner = calls[0].vertices[0];
    EXPECT_EQ(corner.x, 20);
    EXPECT_EQ(corner.y, 40);
    EXPECT_EQ(corner.a, 128);
    // "Money:" gives six glyphs and "120" three; the colour tags give none.
    EXPECT_EQ(calls[0].vertexCount, 4u + 9 * 4) << "a block and nine glyphs (spaces have none)";
    world.Frame(1.0f / 60);
    EXPECT_TRUE(scope.device.drawCalls().empty()) << "the list is filled anew every frame";
}

TEST(ScreenDrawList, ClippedQuadsKeepOnlyTheirInsideWithMatchingUvs) {
    NullDeviceScope scope;
    World world;
    auto& rs = world.RequireSystem<RenderSystem>();
    auto sprite = Sprite::FromTexture(Texture::Create(4, 4, {255, 255, 255, 255}), {0.5f, 0.5f});
    ScreenQuad picture;
    picture.rect = {0, 0, 100, 100};
    picture.sprite = {sprite, "square"};
    // The clip spans x 50 to 150 and y 0 to 25, so 50 to 100 by 0 to 25 is left of the picture.
    // Its u then starts at 50 / 100 = 0.5 and its v ends at 25 / 100 = 0.25.
    picture.clip = RectF{50, 0, 100, 25};
    rs.screen().AddQuad(picture);
    ScreenQuad hidden;
    hidden.rect = {0, 0, 10, 10};
    hidden.clip = RectF{500, 500, 10, 10}; // wholly outside
    rs.screen().AddQuad(hidden);
    world.Frame(1.0f / 60);
    auto& calls = scope.device.drawCalls();
    ASSERT_EQ(calls.size(), 1u);
    // Four vertices are the clipped picture alone: the hidden quad adds none, not even an empty
    // one.
    ASSERT_EQ(calls[0].vertexCount, 4u);
    const Vertex& lowerLeft = calls[0].vertices[0];
    const Vertex& upperRight = calls[0].vertices[2];
    EXPECT_EQ(lowerLeft.x, 50);
    EXPECT_EQ(upperRight.y, 25);
    EXPECT_FLOAT_EQ(lowerLeft.u, 0.5f);
    EXPECT_FLOAT_EQ(upperRight.v, 0.25f);
}

TEST(TextMesh, WorldTextIsCentredOnItsObjectAndDrawnInTheWorldPass) {
    NullDeviceScope scope;
    World world;
    GameObject* cam = world.CreateObject("Main Camera");
    cam->transform().SetPosition({0, 0, 600});
    cam->AddComponent<Camera>();
    GameObject* o = world.CreateObject("Money");
    o->transform().SetPosition({100, 50, 0});
    auto* t = o->AddComponent<TextMesh>();
    t->text = "+25";
    t->fontSize = 20;
    world.Frame(1.0f / 60);
    auto& calls = scope.device.drawCalls();
    ASSERT_EQ(calls.size(), 1u);
    // Three glyphs of four vertices each.
    ASSERT_EQ(calls[0].vertexCount, 12u);
    // Both extremes start beyond any vertex, so the first one read replaces them and the result is
    // the box round all glyphs.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (auto& v : calls[0].vertices)
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x), minY = std::min(minY, v.y),
        maxY = std::max(maxY, v.y);
    EXPECT_NEAR((minX + maxX) / 2, 100, 2);
    EXPECT_NEAR((minY + maxY) / 2, 50, 4);
    EXPECT_LT(maxY - minY, 20) << "glyphs are baked at twice the size and drawn at half";
    // Names are matched by exact case; an unknown one gives no value instead of a default.
    EXPECT_EQ(ParseTextAlign("LowerRight"), TextAlign::LowerRight);
    EXPECT_EQ(ParseTextAlign("lowerright"), std::nullopt);
}

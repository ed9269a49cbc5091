// A long session keeps what its current scene and the one before use, not every scene's pictures:
// the cache lets go after each load, and the atlas gives the room of pictures let go back.
#include "engine/core/Asset.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Each scene is one object per sprite it shows.
class SpriteScenes : public SceneBuilder {
public:
    std::map<std::string, std::vector<std::string>> sprites;
    std::optional<std::string> BuildScene(World& world, const std::string& name) override {
        for (const std::string& sprite : sprites.at(name))
            world.CreateObject(sprite)->AddComponent<SpriteRenderer>()->sprite =
                AssetRegistry::Get().LoadAs<Sprite>(sprite);
        return std::nullopt;
    }
};

std::weak_ptr<const Sprite> Watch(const std::string& sprite) {
    return AssetRegistry::Get().LoadAs<Sprite>(sprite).data;
}

TEST(SceneDataRelease, PicturesStayWhileTheSceneOrTheOneBeforeUsesThem) {
    AssetRegistry::Get().ClearCache();
    SpriteScenes scenes;
    scenes.sprites = {{"Menu", {"Crate", "Diamond"}}, {"Level", {"Crate", "Hero"}}, {"Other", {"Zombie"}}};
    World world;
    world.SetSceneBuilder(&scenes);
    ASSERT_FALSE(world.LoadSceneNow("Menu"));
    auto crate = Watch("Crate"), diamond = Watch("Diamond");
    ASSERT_FALSE(world.LoadSceneNow("Level"));
    auto hero = Watch("Hero");
    ASSERT_FALSE(world.LoadSceneNow("Level")); // a restart makes nothing again
    EXPECT_EQ(world.Find("Hero")->GetComponent<SpriteRenderer>()->sprite.data, hero.lock());
    EXPECT_FALSE(diamond.expired()) << "the scene before keeps its pictures, restarts or not";
    ASSERT_FALSE(world.LoadSceneNow("Other"));
    EXPECT_TRUE(diamond.expired()) << "used by neither the scene nor the one before it";
    ASSERT_FALSE(world.LoadSceneNow("Other"));
    EXPECT_FALSE(crate.expired());
    EXPECT_FALSE(hero.expired());
    ASSERT_FALSE(world.LoadSceneNow("Menu"));
    EXPECT_TRUE(hero.expired());
    EXPECT_FALSE(crate.expired()) << "the menu uses it again";
    // What something outside the scenes holds stays.
    Asset<Sprite> kept = AssetRegistry::Get().LoadAs<Sprite>("Crate");
    ASSERT_FALSE(world.LoadSceneNow("Menu"));
    ASSERT_FALSE(world.LoadSceneNow("Level"));
    ASSERT_FALSE(world.LoadSceneNow("Other"));
    EXPECT_EQ(AssetRegistry::Get().LoadAs<Sprite>("Crate"), kept);
}

// A plain picture of one colour, with a different colour in its first pixel so a shifted copy shows.
VectorRasterizer::Image Picture(int width, int height, Rgba8 colour) {
    VectorRasterizer::Image image{width, height,
                                  std::vector<Rgba8>(static_cast<size_t>(width) * height, colour)};
    image.pixels[0] = {1, 2, 3, 255};
    return image;
}

Rgba8 PixelOf(const Sprite& sprite, int x, int y) {
    return sprite.texture->GetPixel32(static_cast<int>(sprite.uvMin.x * sprite.texture->width()) + x,
                                      static_cast<int>(sprite.uvMin.y * sprite.texture->height()) + y);
}

TEST(SceneDataRelease, TheAtlasMovesThePicturesLeftTogetherAndGivesEmptyPagesBack) {
    SpriteAtlas atlas;
    // Pictures a quarter of a page each, their borders included: eight fill two pages.
    constexpr int kSide = SpriteAtlas::kPageSize / 2 - 2 * SpriteAtlas::kPadding;
    std::vector<std::shared_ptr<Sprite>> pictures;
    for (int i = 0; i < 8; ++i) {
        Sprite sprite;
        sprite.name = "Quarter" + std::to_string(i);
        pictures.push_back(
            atlas.Place(Picture(kSide, kSide, {static_cast<uint8_t>(10 * i), 0, 0, 255}), sprite));
        ASSERT_TRUE(pictures.back());
    }
    EXPECT_EQ(atlas.pages().size(), 2u);
    atlas.Compact(); // nothing let go yet: nothing moves
    EXPECT_EQ(atlas.pages().size(), 2u);
    // Every other one goes: half the room is free, but each page still holds two. Packed anew
    // they fill one page; the other is let go.
    for (int i = 0; i < 8; i += 2) pictures[static_cast<size_t>(i)].reset();
    atlas.Compact();
    ASSERT_EQ(atlas.pages().size(), 1u);
    EXPECT_EQ(atlas.freedPixels(), 0);
    for (int i = 1; i < 8; i += 2) {
        const Sprite& s = *pictures[static_cast<size_t>(i)];
        EXPECT_EQ(s.atlasPage, 0) << s.name;
        EXPECT_EQ(s.texture, atlas.pages().at(0));
        EXPECT_EQ(PixelOf(s, 0, 0), (Rgba8{1, 2, 3, 255})) << s.name;
        EXPECT_EQ(PixelOf(s, kSide - 1, kSide - 1), (Rgba8{static_cast<uint8_t>(10 * i), 0, 0, 255}))
            << s.name;
        EXPECT_NEAR((s.uvMax.x - s.uvMin.x) * SpriteAtlas::kPageSize, kSide, 0.01) << s.name;
    }
    pictures.clear();
    atlas.Compact();
    EXPECT_TRUE(atlas.pages().empty());
    // A page holds an image as large as it at most.
    Sprite huge;
    EXPECT_FALSE(atlas.Place(Picture(SpriteAtlas::kPageSize, 8, {}), huge));
}

TEST(SceneDataRelease, AtlasPagesAreOnlyAsTallAsTheirPicturesNeed) {
    SpriteAtlas atlas;
    constexpr int kWide = SpriteAtlas::kPageSize - 2 * SpriteAtlas::kPadding;
    Sprite first, second;
    first.name = "Top", second.name = "Below";
    auto top = atlas.Place(Picture(kWide, 100, {50, 0, 0, 255}), first);
    ASSERT_TRUE(top);
    EXPECT_EQ(atlas.pages().at(0)->height(), SpriteAtlas::kRowStep);
    // A second wide picture does not fit beside the first: the page grows under it, and the
    // first keeps its pixels on the taller page.
    auto below = atlas.Place(Picture(kWide, SpriteAtlas::kRowStep, {60, 0, 0, 255}), second);
    ASSERT_TRUE(below);
    ASSERT_EQ(atlas.pages().size(), 1u);
    EXPECT_EQ(atlas.pages().at(0)->height(), 2 * SpriteAtlas::kRowStep);
    for (const Sprite* s : {top.get(), below.get()}) {
        EXPECT_EQ(s->texture, atlas.pages().at(0)) << s->name;
        EXPECT_EQ(PixelOf(*s, 0, 0), (Rgba8{1, 2, 3, 255})) << s->name;
    }
    EXPECT_EQ(PixelOf(*top, kWide - 1, 99), (Rgba8{50, 0, 0, 255}));
    EXPECT_EQ(PixelOf(*below, kWide - 1, SpriteAtlas::kRowStep - 1), (Rgba8{60, 0, 0, 255}));
    EXPECT_NEAR((top->uvMax.y - top->uvMin.y) * atlas.pages().at(0)->height(), 100, 0.01);
    // The taller one let go, the page shrinks back to what the other needs.
    below.reset();
    atlas.Compact();
    ASSERT_EQ(atlas.pages().size(), 1u);
    EXPECT_EQ(atlas.pages().at(0)->height(), SpriteAtlas::kRowStep);
    EXPECT_EQ(PixelOf(*top, kWide - 1, 99), (Rgba8{50, 0, 0, 255}));
}

} // namespace
} // namespace engine

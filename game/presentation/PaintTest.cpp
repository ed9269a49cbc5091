/*
 * Keeps a floor as a grid of textures and paints queued decals onto it one column at a time. Start
 * cuts the floor and gives each tile a child object with a sprite renderer. DrawDecal works out
 * which columns a picture touches and queues it; Update steps through the columns, one a frame,
 * and PaintColumn draws what the queue still owes to that column. An empty TileMap means the floor
 * was not cut, and then both DrawDecal and Update do nothing, so Start has to run before any decal
 * can land.
 */
#include "game/presentation/PaintTest.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace holdout {

HOLDOUT_REFLECT(PaintTest) {
    type.Field("Size", &PaintTest::Size);
    type.Field("TileX", &PaintTest::TileX);
    type.Field("TileY", &PaintTest::TileY);
    type.Field("DrawOrder", &PaintTest::DrawOrder);
    type.Field("ObjectWidth", &PaintTest::ObjectWidth);
    type.Field("ObjectHeight", &PaintTest::ObjectHeight);
    type.Field("TileWidth", &PaintTest::TileWidth);
    type.Field("TileHeight", &PaintTest::TileHeight);
    type.Field("StartX", &PaintTest::StartX);
    type.Field("StartY", &PaintTest::StartY);
    type.Field("DrawsListIndex", &PaintTest::DrawsListIndex);
    type.Field("DrawsInTile", &PaintTest::DrawsInTile);
}

void PaintTest::Start() {
    ObjectWidth = static_cast<int32_t>(Size.x);
    ObjectHeight = static_cast<int32_t>(Size.y);
    engine::Vec3 p = transform().position();
    StartX = static_cast<int32_t>(p.x) - ObjectWidth / 2;
    StartY = static_cast<int32_t>(p.y) - ObjectHeight / 2;
    // A floor without tiles paints nothing; say why instead of dividing by zero.
    if (TileX < 1 || TileY < 1 || ObjectWidth < TileX || ObjectHeight < TileY) {
        engine::Log::Error("PaintTest on \"" + gameObject().name() + "\": a floor of " +
                           std::to_string(ObjectWidth) + "x" + std::to_string(ObjectHeight) +
                           " cannot be cut into " + std::to_string(TileX) + "x" + std::to_string(TileY) +
                           " tiles; nothing will be painted");
        // TileMap is still empty here, which is what keeps DrawDecal and Update idle.
        return;
    }
    // Whole pixels only: a floor 1000 wide in 3 columns gets tiles 333 wide. The check above
    // guarantees at least 1.
    TileWidth = ObjectWidth / TileX;
    TileHeight = ObjectHeight / TileY;
    TileMap.assign(static_cast<size_t>(TileX),
                   std::vector<std::shared_ptr<engine::Texture>>(static_cast<size_t>(TileY)));
    TileMapObjects.assign(static_cast<size_t>(TileX),
                          std::vector<engine::Ref<engine::Transform>>(static_cast<size_t>(TileY)));
    for (int32_t i = 0; i < TileX; ++i)
        for (int32_t j = 0; j < TileY; ++j) BuildTile(i, j);
    DrawsList.clear();
}

void PaintTest::BuildTile(int32_t i, int32_t j) {
    auto texture = engine::Texture::Create(TileWidth, TileHeight);
    std::string name = "TileObj(" + std::to_string(i) + "," + std::to_string(j) + ")";
    engine::Vec3 p = transform().position();
    engine::GameObject* tile = world().CreateObject(name);
    // This is the tile's lower left corner: on a floor 600 wide centred at x 0, with tiles 200
    // wide, column 2 sits at -300 + 400 = 100.
    tile->transform().SetPosition(
        {p.x - static_cast<float>(ObjectWidth) * 0.5f + static_cast<float>(TileWidth * i),
         p.y - static_cast<float>(ObjectHeight) * 0.5f + static_cast<float>(TileHeight * j), p.z});
    auto* picture = tile->AddComponent<engine::SpriteRenderer>();
    picture->sprite = {engine::Sprite::FromTexture(texture, {0, 0}, 1, name), name};
    picture->sortingOrder = DrawOrder;
    tile->transform().SetParent(&transform(), true);
    // The sprite was built from this same texture, so painting into the TileMap entry changes what
    // the tile shows.
    TileMap[static_cast<size_t>(i)][static_cast<size_t>(j)] = std::move(texture);
    TileMapObjects[static_cast<size_t>(i)][static_cast<size_t>(j)] = &tile->transform();
    TileObject = tile;
}

void PaintTest::DrawDecal(engine::Vec3 Position, std::shared_ptr<const engine::Texture> tex) {
    if (!tex || TileMap.empty()) return;
    const int32_t halfW = tex->width() / 2, halfH = tex->height() / 2;
    const float left = Position.x - static_cast<float>(halfW), right = Position.x + static_cast<float>(halfW);
    const float top = static_cast<float>(StartY + ObjectHeight);
    // Strict comparisons refuse a picture that only touches the floor's edge. Negating the whole
    // test also turns away a NaN position, which fails every comparison.
    if (!(right > static_cast<float>(StartX) && left < static_cast<float>(StartX + ObjectWidth) &&
          Position.y - static_cast<float>(halfH) < top &&
          Position.y + static_cast<float>(halfH) > static_cast<float>(StartY)))
        return;
    // With StartX 0 and tiles 100 wide, a picture from 100 to 140 is owed to columns 0 and 1: 100
    // <= 100 and 140 > 0, then 100 <= 200 and 140 > 100.
    DrawnObject decal(std::move(tex), Position, false);
    // Every column the decal covers, a column ending exactly at its left edge included (it holds
    // that edge): strict at a column's left end, inclusive at its right end.
    for (int32_t k = 0; k < TileX; ++k)
        if (left <= static_cast<float>(TileLeft(k + 1)) && right > static_cast<float>(TileLeft(k)))
            decal.ColumnsLeft.push_back(k);
    // A picture lying wholly on a strip the tile division left over owes nothing and goes at the
    // next wrap.
    decal.isDelete = decal.ColumnsLeft.empty();
    DrawsList.push_back(std::move(decal));
}

void PaintTest::Update() {
    if (TileMap.empty()) return;
    DrawsInTile = 0;
    // Finished decals leave the queue only at the wrap; until then TakeColumn passes them over, as
    // they have no columns left. With 3 columns the frames paint 0, 1, 2, 0 and so on.
    if (DrawsListIndex >= TileX) {
        DrawsListIndex = 0;
        std::erase_if(DrawsList, [](const DrawnObject& decal) { return decal.isDelete; });
    }
    if (!DrawsList.empty()) PaintColumn(DrawsListIndex);
    DrawsListIndex += 1;
}

// Gathers the rectangles first, so a column that is owed nothing needs no render target. Queue
// order is drawing order, so later decals cover earlier ones. The raw texture pointers stay valid
// because the decals in DrawsList own the textures and the list does not change here.
void PaintTest::PaintColumn(int32_t column) {
    const float tileLeft = static_cast<float>(TileLeft(column));
    const float top = static_cast<float>(StartY + ObjectHeight);
    // Pixel rows of the target run downwards from the floor's top.
    std::vector<std::pair<engine::RectF, const engine::Texture*>> paints;
    for (DrawnObject& decal : DrawsList) {
        if (!decal.TakeColumn(column)) continue;
        const engine::Texture& tex = *decal.TextureToDraw;
        const int32_t halfW = tex.width() / 2, halfH = tex.height() / 2;
        // With the floor's top at 300, a picture 20 high at y 250 gives 300 - 250 - 10 = 40 and so
        // fills rows 40 to 60. A negative x means part of it lies left of this tile.
        paints.push_back({{decal.PositionToDraw.x - tileLeft - static_cast<float>(halfW),
                           top - decal.PositionToDraw.y - static_cast<float>(halfH),
                           static_cast<float>(tex.width()), static_cast<float>(tex.height())},
                          &tex});
    }
    if (paints.empty()) return;
    // Only the pixels the decals can reach go through the target and back: the rest of the tile
    // would come back as it was. A pixel of margin covers the rounding of the decals' edges.
    float left = static_cast<float>(TileWidth), right = 0, upper = static_cast<float>(TileHeight), lower = 0;
    // The limits start inside out, left at the tile's width and right at 0, so the rectangles
    // alone set the union.
    for (const auto& [rect, tex] : paints) {
        left = std::min(left, std::floor(rect.x) - 1);
        right = std::max(right, std::ceil(rect.xMax()) + 1);
        upper = std::min(upper, std::floor(rect.y) - 1);
        lower = std::max(lower, std::ceil(rect.yMax()) + 1);
    }
    const int x0 = static_cast<int>(std::max(left, 0.0f));
    const int x1 = static_cast<int>(std::min(right, static_cast<float>(TileWidth)));
    const int y0 = static_cast<int>(std::max(upper, 0.0f));
    const int y1 = static_cast<int>(std::min(lower, static_cast<float>(TileHeight)));
    engine::Texture& tile = *TileMap[static_cast<size_t>(column)][0];
    auto target = engine::RenderTexture::GetTemporary(TileWidth, TileHeight);
    // Texture rows count from the bottom and the target's from the top, hence TileHeight - y1: in
    // a tile 300 high, rows 39 to 61 start at texture row 239. The old pixels must go in before
    // the decals, because reading back overwrites the whole block.
    if (x0 < x1 && y0 < y1)
        target->texture()->CopyBlock(tile, x0, TileHeight - y1, x1 - x0, y1 - y0, x0, TileHeight - y1);
    for (const auto& [rect, tex] : paints) {
        target->DrawTexture(rect, *tex);
        ++DrawsInTile;
    }
    if (x0 < x1 && y0 < y1)
        target->ReadPixels({static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                            static_cast<float>(y1 - y0)},
                           tile, x0, TileHeight - y1);
    else
        tile.MarkChanged();
    engine::RenderTexture::ReleaseTemporary(target);
}

} // namespace holdout

#include "game/presentation/PaintTest.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace holdout {
namespace {

constexpr engine::Rgba8 kRed{200, 0, 0, 255};

// A floor of 300x100 centred on the origin, cut into three columns of 100: x from -150 to -50,
// -50 to 50 and 50 to 150, y from -50 to 50.
class FloorPainter : public ::testing::Test {
protected:
    engine::World world;
    PaintTest* painter = nullptr;

    void SetUp() override { painter = MakePainter({300, 100}, 3); }

    PaintTest* MakePainter(engine::Vec2 size, int32_t columns) {
        auto* floor = world.CreateObject("BloodFloor");
        auto* p = floor->AddComponent<PaintTest>();
        p->Size = size;
        p->TileX = columns;
        world.Frame(0.016f); // set-up, then the first (empty) column
        return p;
    }

    // The column read back in each of `frames` frames, or -1 where no tile changed.
    std::vector<int> ReadBacks(int frames) {
        std::vector<int> out;
        for (int f = 0; f < frames; ++f) {
            std::vector<uint64_t> before;
            for (auto& column : painter->TileMap) before.push_back(column[0]->version());
            world.Frame(0.016f);
            int changed = -1;
            for (size_t k = 0; k < before.size(); ++k)
                if (painter->TileMap[k][0]->version() != before[k]) {
                    EXPECT_EQ(changed, -1) << "two tiles read back in one frame";
                    changed = static_cast<int>(k);
                }
            out.push_back(changed);
        }
        return out;
    }

    // The floor pixel under world point (x, y), whichever tile holds it.
    engine::Rgba8 FloorPixel(int x, int y) const {
        int column = (x - painter->StartX) / painter->TileWidth;
        return painter->TileMap[static_cast<size_t>(column)][0]->GetPixel32(
            x - painter->StartX - column * painter->TileWidth, y - painter->StartY);
    }
};

TEST_F(FloorPainter, BuildsOneTransparentTilePictureBehindEverythingPerColumn) {
    EXPECT_EQ(painter->TileWidth, 100);
    EXPECT_EQ(painter->TileHeight, 100);
    EXPECT_EQ(painter->StartX, -150);
    EXPECT_EQ(painter->StartY, -50);
    for (int k = 0; k < 3; ++k) {
        auto* tile = world.Find("TileObj(" + std::to_string(k) + ",0)");
        ASSERT_NE(tile, nullptr) << k;
        EXPECT_EQ(tile->transform().parent(), &painter->transform());
        EXPECT_FLOAT_EQ(tile->transform().position().x, -150.0f + 100.0f * static_cast<float>(k));
        EXPECT_FLOAT_EQ(tile->transform().position().y, -50.0f);
        auto* picture = tile->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->sortingOrder, -1000);
        EXPECT_EQ(picture->sprite->texture, painter->TileMap[static_cast<size_t>(k)][0]);
        EXPECT_EQ(painter->TileMap[static_cast<size_t>(k)][0]->GetPixel32(50, 50), engine::Rgba8{});
    }
    EXPECT_EQ(painter->TileObject.get(), world.Find("TileObj(2,0)"));
}

struct DecalCase {
    const char* name;
    float x;                    // centre; y is 0, the floor's middle
    int width;                  // the decal is 20 high
    int queuedAtColumn;         // the column the sweep paints next when the decal arrives
    std::vector<int> readBacks; // over the next six frames
    bool queued;
};

class DecalColumns : public FloorPainter, public ::testing::WithParamInterface<DecalCase> {};

// Every pixel under the decal is painted, whichever columns it covers and wherever the sweep
// stood when it came: no gaps over a middle column or over a column the sweep had passed.
TEST_P(DecalColumns, PaintsEveryColumnTheDecalCoversOnceInSweepOrder) {
    const DecalCase& c = GetParam();
    while (painter->DrawsListIndex % 3 != c.queuedAtColumn) world.Frame(0.016f);
    painter->DrawDecal({c.x, 0, 0}, engine::Texture::Create(c.width, 20, kRed));
    if (!c.queued) {
        EXPECT_TRUE(painter->DrawsList.empty());
        return;
    }
    int queuedFrames = 0;
    std::vector<int> readBacks;
    for (int f = 0; f < 6; ++f) {
        std::vector<int> one = ReadBacks(1);
        readBacks.push_back(one[0]);
        if (!painter->DrawsList.empty())
            ++queuedFrames;
        else if (queuedFrames == f)
            queuedFrames = f; // stays at the frame it left
    }
    EXPECT_EQ(readBacks, c.readBacks);
    EXPECT_TRUE(painter->DrawsList.empty());
    const int left = static_cast<int>(c.x) - c.width / 2, right = static_cast<int>(c.x) + c.width / 2;
    for (int x = std::max(left, -150); x < std::min(right, 150); ++x)
        ASSERT_EQ(FloorPixel(x, 0), kRed) << "gap at x " << x;
    EXPECT_EQ(FloorPixel(left - 1, 0), engine::Rgba8{});
    EXPECT_EQ(FloorPixel(std::min(right, 149), 11), engine::Rgba8{});
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecalColumns,
    ::testing::Values(DecalCase{"InsideOneColumn", -100, 20, 1, {-1, -1, 0, -1, -1, -1}, true},
                      DecalCase{"AcrossTwoColumns", -50, 40, 1, {1, -1, 0, -1, -1, -1}, true},
                      DecalCase{"AcrossThreeColumns", 0, 240, 1, {1, 2, 0, -1, -1, -1}, true},
                      DecalCase{"QueuedBetweenItsColumns", 50, 40, 2, {2, -1, 1, -1, -1, -1}, true},
                      // The left edge on the boundary -50: the column to its left holds that edge.
                      DecalCase{"LeftEdgeOnABoundary", -40, 20, 1, {1, -1, 0, -1, -1, -1}, true},
                      DecalCase{"OverTheFloorsLeftEnd", -150, 40, 0, {0, -1, -1, -1, -1, -1}, true},
                      DecalCase{"OutsideTheFloor", -300, 20, 0, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A decal leaves the queue at the first sweep end after its last column painted it, and is never
// painted twice: a half-transparent decal keeps its own alpha.
TEST_F(FloorPainter, LeavesTheQueueAtTheSweepEndAfterItsLastColumn) {
    while (painter->DrawsListIndex != 2) world.Frame(0.016f);
    painter->DrawDecal({50, 0, 0}, engine::Texture::Create(40, 20, {200, 0, 0, 128}));
    std::vector<size_t> queued;
    for (int f = 0; f < 5; ++f) {
        world.Frame(0.016f);
        queued.push_back(painter->DrawsList.size());
    }
    // Painted into column 2, kept over the sweep end, painted into column 1, gone at the next end
    // (after column 2 has had its turn again).
    EXPECT_EQ(queued, (std::vector<size_t>{1, 1, 1, 1, 0}));
    EXPECT_EQ(FloorPixel(45, 0).a, 128);
    EXPECT_EQ(FloorPixel(55, 0).a, 128);
}

// Decals that overlap one another, straddle columns and the floor's edges, sit between pixels and
// arrive while the sweep stands anywhere: the floor ends up exactly as painting each of them over
// the whole floor in the order they landed.
TEST_F(FloorPainter, TheFloorIsTheDecalsPaintedOverOneAnotherInLandingOrder) {
    struct Landing {
        int frame;
        float x, y;
        int width, height;
        uint8_t alpha;
    };
    const Landing landings[] = {{0, -100, 0, 30, 20, 200},  {0, -95.5f, 3.25f, 30, 20, 140},
                                {1, -50, -10, 41, 15, 255}, {1, 0.4f, 45, 60, 20, 90},
                                {2, 120, -48, 70, 16, 170}, {2, -49.5f, -8, 24, 24, 60},
                                {4, -150, 10, 18, 40, 230}, {4, -100, 2, 30, 20, 120}};
    engine::RenderTexture expected(300, 100);
    size_t next = 0;
    for (int frame = 0; frame < 12; ++frame) {
        for (; next < std::size(landings) && landings[next].frame == frame; ++next) {
            const Landing& l = landings[next];
            // A picture of its own: the alpha and colour vary across it, so blends differ per pixel.
            auto tex = engine::Texture::Create(l.width, l.height);
            for (int y = 0; y < l.height; ++y)
                for (int x = 0; x < l.width; ++x)
                    tex->SetPixel32(x, y,
                                    {static_cast<uint8_t>(120 + x), static_cast<uint8_t>(3 * y), 10,
                                     static_cast<uint8_t>(x % 5 == 0 ? 255 : l.alpha - (y % 7) * 8)});
            painter->DrawDecal({l.x, l.y, 0}, tex);
            expected.DrawTexture({l.x + 150 - static_cast<float>(l.width / 2),
                                  50 - l.y - static_cast<float>(l.height / 2), static_cast<float>(l.width),
                                  static_cast<float>(l.height)},
                                 *tex);
        }
        world.Frame(0.016f);
    }
    EXPECT_TRUE(painter->DrawsList.empty());
    for (int y = -50; y < 50; ++y)
        for (int x = -150; x < 150; ++x)
            ASSERT_EQ(FloorPixel(x, y), expected.texture()->GetPixel32(x + 150, y + 50))
                << "at " << x << "," << y;
}

TEST_F(FloorPainter, TakesNoRenderTargetWhileTheQueueIsEmpty) {
    // A tile size of its own, so the pool holds no target of it before the first paint.
    world.Destroy(&painter->gameObject());
    painter = MakePainter({291, 37}, 3);
    const size_t pooled = engine::RenderTexture::pooledCount();
    EXPECT_EQ(ReadBacks(4), (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_EQ(engine::RenderTexture::pooledCount(), pooled);
    painter->DrawDecal({0, 0, 0}, engine::Texture::Create(10, 10, kRed));
    ReadBacks(3);
    EXPECT_EQ(engine::RenderTexture::pooledCount(), std::min<size_t>(pooled + 1, 8));
}

TEST(FloorPainterData, AFloorThatCannotBeCutIntoTilesIsReportedAndPaintsNothing) {
    engine::World world;
    engine::Log::ClearRecent();
    auto* p = world.CreateObject("BloodFloor")->AddComponent<PaintTest>();
    p->Size = {300, 100};
    p->TileX = 0;
    world.Frame(0.016f);
    p->DrawDecal({0, 0, 0}, engine::Texture::Create(10, 10, kRed));
    world.Frame(0.016f);
    EXPECT_TRUE(p->DrawsList.empty());
    ASSERT_FALSE(engine::Log::Recent().empty());
    EXPECT_NE(engine::Log::Recent().back().text.find("BloodFloor"), std::string::npos);
}

} // namespace
} // namespace holdout

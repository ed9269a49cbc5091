#include "game/heroes/PoletScr.h"

#include "engine/core/World.h"
#include "engine/data/DataPaths.h"
#include "engine/data/SceneFiles.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/presentation/PaintTest.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace holdout {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Flight {
    engine::Vec3 start, highest, last;
    bool landed = false;
};

// Two drops from the fixture scene (thrown from different heights, so they land in different
// frames) fly, land below their floor line, and leave their stain on the painter's tiles where
// they came down.
TEST(BloodDrop, FallsFromItsThrowAndPaintsItsStainWhereItLands) {
    engine::DataPaths::Get().AddOverlay(HOLDOUT_SOURCE_DIR "/tests/fixtures");
    engine::SceneFiles files;
    engine::World world;
    world.SetSceneBuilder(&files);
    ASSERT_FALSE(world.LoadSceneNow("BloodFloorLevel"));
    engine::DataPaths::Get().ClearOverlays();

    std::map<std::string, engine::Ref<PoletScr>> drops;
    std::map<std::string, Flight> flights;
    for (const char* name : {"DropRight", "DropEitherWay"}) {
        auto* drop = world.Find(name);
        ASSERT_NE(drop, nullptr) << name;
        drops[name] = drop->GetComponent<PoletScr>();
        engine::Vec3 p = drop->transform().position();
        flights[name] = {p, p, p};
    }
    auto* painter = world.Find("BloodFloor")->GetComponent<PaintTest>();
    ASSERT_NE(painter, nullptr);
    for (int frame = 0; frame < 240; ++frame) {
        const size_t queued = painter->DrawsList.size();
        world.Frame(kFrame);
        for (auto& [name, drop] : drops) {
            Flight& f = flights[name];
            if (f.landed) continue;
            if (!drop) {
                // Its stain is the decal it queued in this frame, at the point it fell through.
                ASSERT_EQ(painter->DrawsList.size(), queued + 1) << name;
                f.last = painter->DrawsList.back().PositionToDraw;
                f.landed = true;
                continue;
            }
            engine::Vec3 p = drop->transform().position();
            if (p.y > f.highest.y) f.highest = p;
        }
    }
    EXPECT_TRUE(painter->DrawsList.empty());
    for (auto& [name, f] : flights) {
        EXPECT_TRUE(f.landed) << name;
        EXPECT_GT(f.highest.y, f.start.y) << name << " was not thrown upwards";
        EXPECT_LT(f.last.y, -120.0f) << name;
        // The stain's middle, read from the tile under the landing point.
        const int x = static_cast<int>(f.last.x) - painter->StartX;
        const int y = static_cast<int>(f.last.y) - painter->StartY;
        const auto& tile = *painter->TileMap[static_cast<size_t>(x / painter->TileWidth)][0];
        EXPECT_GT(tile.GetPixel32(x % painter->TileWidth, y).a, 0) << name << " left no stain";
    }
    EXPECT_GT(flights["DropRight"].last.x, flights["DropRight"].start.x);
}

struct ThrowCase {
    int side;
    int lowest, highest; // the sideways number r, inclusive
    double rightwardsMin, rightwardsMax;
};

class BloodDropThrow : public ::testing::TestWithParam<ThrowCase> {};

// The push is (r x 100, 10000) for one physics step of 0.02 s on a body of mass 1, so the
// sideways speed after it is 2r.
TEST_P(BloodDropThrow, SidewaysNumberStaysInItsRange) {
    const ThrowCase& c = GetParam();
    engine::World world;
    std::vector<engine::Rigidbody2D*> bodies;
    for (int i = 0; i < 700; ++i) {
        auto* drop = world.CreateObject("Drop");
        auto* body = drop->AddComponent<engine::Rigidbody2D>();
        body->gravityScale = 0;
        drop->AddComponent<PoletScr>()->Side = c.side;
        drop->GetComponent<PoletScr>()->FloorY = -1e9f;
        bodies.push_back(body);
    }
    world.Frame(0.02f);
    int lowest = 1000, highest = -1000, rightwards = 0;
    for (auto* body : bodies) {
        const int r = static_cast<int>(std::lround(body->velocity.x / 2));
        EXPECT_FLOAT_EQ(body->velocity.y, 200.0f);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
        rightwards += r > 0 ? 1 : 0;
    }
    EXPECT_GE(lowest, c.lowest);
    EXPECT_LE(highest, c.highest);
    const double share = static_cast<double>(rightwards) / static_cast<double>(bodies.size());
    EXPECT_GE(share, c.rightwardsMin);
    EXPECT_LE(share, c.rightwardsMax);
}

INSTANTIATE_TEST_SUITE_P(Sides, BloodDropThrow,
                         ::testing::Values(ThrowCase{1, 150, 199, 1.0, 1.0},
                                           ThrowCase{-1, -150, 199, 0.5, 0.65}));

} // namespace
} // namespace holdout

#include "engine/core/GameObject.h"
#include "engine/core/MoveJournal.h"
#include "engine/core/World.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

using engine::Vec3;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct PlaceCase {
    const char* what;
    Vec3 from, to; // from: the local position
    bool parented;
    bool moves; // the node goes out of date, so the collision layer hears of it
};

bool SameBits(Vec3 a, Vec3 b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Setting a position leaves out only what would not change: the node ends where a plain local
// position says, and it stays in date only when it did not move.
TEST(Placement, AMoveOntoTheVeryPlaceLeavesTheNodeInDate) {
    const std::vector<PlaceCase> cases = {
        {"onto its own place", {5, -7, 0}, {5, -7, 0}, false, false},
        {"a little along x", {5, -7, 0}, {5.0001f, -7, 0}, false, true},
        {"along y", {5, -7, 0}, {5, -8, 0}, false, true},
        {"back to z 0", {5, -7, 3}, {5, -7, 0}, false, true},
        {"from a negative zero to zero", {5, -7, -0.0f}, {5, -7, 0}, false, true},
        {"from zero to a negative zero", {0, 0, 0}, {-0.0f, 0, 0}, false, true},
        {"staying lost at the same NaN", {kNaN, -7, 0}, {kNaN, -7, 0}, false, false},
        {"a child onto its local position", {5, -7, 0}, {5, -7, 0}, true, true},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World world;
        engine::Transform& parent = world.CreateObject("parent")->transform();
        parent.SetPosition({100, 50, 0});
        parent.SetLocalRotation(30);
        engine::Transform& node = world.CreateObject("node", c.parented ? &parent : nullptr)->transform();
        node.SetLocalPosition(c.from);
        engine::Transform& expected =
            world.CreateObject("expected", c.parented ? &parent : nullptr)->transform();
        expected.SetLocalPosition(c.from);
        expected.SetPosition(c.to);

        engine::MoveJournal journal;
        (void)node.localToWorld(); // brought up to date: only a move lists it again
        journal.Watch(node, 1);
        ASSERT_TRUE(journal.empty());
        node.SetPosition(c.to);

        EXPECT_TRUE(SameBits(node.localPosition(), expected.localPosition()));
        EXPECT_TRUE(SameBits(node.position(), expected.position()));
        EXPECT_EQ(!journal.empty(), c.moves);
        journal.Unwatch(node);
    }
}

} // namespace

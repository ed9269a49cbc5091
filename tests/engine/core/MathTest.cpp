#include "engine/core/Math.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A step never overshoots: closer than the step it lands on the target, and a zero step or an
// empty distance stays put.
TEST(MoveTowards, StepsStraightAndLandsWhenClose) {
    struct Case {
        Vec3 from, to;
        float step;
        Vec3 expected;
    };
    for (Case c : {Case{{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}}, Case{{0, 0, 0}, {3, 4, 0}, 2.5f, {1.5f, 2, 0}},
                   Case{{1, 1, 1}, {1, 1, 2}, 5, {1, 1, 2}}, Case{{5, 5, 0}, {5, 5, 0}, 1, {5, 5, 0}},
                   Case{{0, 0, 0}, {10, 0, 0}, 0, {0, 0, 0}}}) {
        Vec3 got = MoveTowards(c.from, c.to, c.step);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5);
        EXPECT_NEAR(got.y, c.expected.y, 1e-5);
        EXPECT_NEAR(got.z, c.expected.z, 1e-5);
    }
}

} // namespace
} // namespace engine

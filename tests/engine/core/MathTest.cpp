#include "engine/core/Math.h"

#include <cmath>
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

// Placing a transform gives, bit for bit, what the sine and cosine of its turn give, unturned
// transforms (including a turn of -0) too.
TEST(Affine2, PlacementMatchesTheTurnsSineAndCosineExactly) {
    const Vec3 t{3, -2, 1}, s{2, -0.5f, 1};
    for (float degrees : {0.0f, -0.0f, 90.0f, -30.0f, 1e-30f, 360.0f}) {
        const float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        const Affine2 m = Affine2::FromTRS(t, degrees, s);
        const float expected[] = {cs * s.x, sn * s.x, -sn * s.y, cs * s.y};
        const float got[] = {m.a, m.b, m.c, m.d};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(std::signbit(got[i]), std::signbit(expected[i])) << degrees << " degrees, term " << i;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i], expected[i]) << degrees << " degrees, term " << i;
    }
}

} // namespace
} // namespace engine

/*
 * Pins down the random picks and small numeric helpers of UniScrs. The fixture owns a world whose
 * random bit source a test replaces before calling a helper, so a draw lands on a chosen point of
 * its range. The share test keeps the normal source and judges frequencies instead. The picture
 * and rounding tests build no world, because those results follow from the arguments.
 */
#include "engine/core/World.h"
#include "game/toolkit/UniScrs.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

constexpr uint32_t kLowest = 0, kHighest = 0xFFFFFFFFu;

class RandomChoice : public ::testing::Test {
protected:
    // Every draw lands on the given bits: 0 is the lower bound, all ones the upper bound.
    void DrawAt(uint32_t bits) {
        world.random().SetBitSource([bits] { return bits; });
    }
    engine::World world;
};

TEST_F(RandomChoice, WeightedChooseAtItsBounds) {
    // A draw r runs from 0 to the sum of the weights, both included, and picks the entry whose
    // half-open interval holds it. For {1, 3} the middle draw is r = 2, inside [1, 4), so index 1.
    // For {3, 1} the top draw is r = 4, which no interval holds, so the result falls back to 0, as
    // it does for an empty list.
    struct Case {
        std::vector<float> weights;
        uint32_t bits;
        int expected;
    } cases[] = {
        {{0, 0, 5}, kLowest, 2},  {{0, 0, 5}, kHighest / 2, 2},
        {{0, 0, 5}, kHighest, 0}, // the total itself
        {{}, kHighest / 2, 0},    {{0, 0}, kLowest, 0},
        {{1, 1}, kLowest, 0},     {{1, 1}, kHighest / 2 + 1, 1},
        {{3, 1}, kHighest, 0},    {{1, 3}, kHighest / 2, 1},
        {{2, -1, 4}, kLowest, 0}, // negative weights shrink the bounds: r = 0 lies in [0, 2)
        {{-1, 2}, kLowest, 1},    // [0, -1) holds nothing, then [-1, 1) holds 0
    };
    for (const Case& c : cases) {
        DrawAt(c.bits);
        EXPECT_EQ(UniScrs::RandomWeightedChoose(c.weights), c.expected) << "case with bits " << c.bits;
    }
}

TEST_F(RandomChoice, WeightedChooseFollowsTheShares) {
    // About 3000 of the 4000 draws should give index 2. The tolerance of 0.05 allows 200 picks
    // either way, far beyond the usual scatter of about 27.
    int counts[3] = {};
    for (int i = 0; i < 4000; ++i) ++counts[UniScrs::RandomWeightedChoose({1, 0, 3})];
    EXPECT_EQ(counts[1], 0) << "weight 0 is never chosen";
    EXPECT_NEAR(counts[2] / 4000.0, 0.75, 0.05);
}

TEST_F(RandomChoice, ChanceIncludesBothEnds) {
    DrawAt(kHighest);
    EXPECT_TRUE(UniScrs::RandomChance(100));
    EXPECT_FALSE(UniScrs::RandomChance(99.99f));
    DrawAt(kLowest);
    EXPECT_TRUE(UniScrs::RandomChance(0));
    DrawAt(1);
    EXPECT_FALSE(UniScrs::RandomChance(0)) << "0 holds only for a draw of exactly 0";
}

TEST_F(RandomChoice, PicksFromArraysAndEmptyOnes) {
    std::vector<std::string> strs{"a", "b", "c"};
    DrawAt(kHighest);
    EXPECT_EQ(UniScrs::RandomString(strs), "c") << "the integer draw never reaches the length";
    EXPECT_EQ(UniScrs::RandomStringIndex(strs), 2);
    EXPECT_EQ(UniScrs::RandomAudioClip(std::vector<int>{4, 5}), 5);
    DrawAt(kLowest);
    EXPECT_EQ(UniScrs::RandomString(strs), "a");
    EXPECT_EQ(UniScrs::RandomString({}), "");
    // Index 0 is also the answer for an empty list, so a caller must check for emptiness before
    // using it as a subscript.
    EXPECT_EQ(UniScrs::RandomStringIndex({}), 0);
    EXPECT_EQ(UniScrs::RandomAudioClip(std::vector<std::string>{}), "");
}

TEST_F(RandomChoice, RandomVector3DrawsXThenY) {
    // The first draw gives x = -3 and the second y = 3, while z takes none. The modulo starts the
    // pair again for the second call.
    uint32_t sequence[] = {kLowest, kHighest};
    int next = 0;
    world.random().SetBitSource([&] { return sequence[next++ % 2]; });
    EXPECT_EQ(UniScrs::RandomVector3(3), engine::Vec3(-3, 3, 0));
    EXPECT_EQ(UniScrs::RandomVector3(0), engine::Vec3(0, 0, 0));
}

TEST(SmallHelpers, PictureByFillLevel) {
    std::vector<int> pictures{0, 1, 2, 3};
    struct Case {
        // Pictures run from full to empty, a quarter of the maximum for each: 50 still gives
        // picture 1 and 49 gives 2. Values outside the range clamp, so -5 counts as empty and 250
        // as full.
        float value;
        int expected;
    } cases[] = {{100, 0}, {99, 0}, {74, 1}, {50, 1}, {49, 2}, {0, 3}, {-5, 3}, {250, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(UniScrs::GetSpriteByValue(pictures, c.value, 100), c.expected) << c.value;
    EXPECT_EQ(UniScrs::GetSpriteByValue(std::vector<int>{}, 5, 10), 0);
    // A maximum of 0 must count as empty and give the last picture.
    EXPECT_EQ(UniScrs::GetSpriteByValue(pictures, 0, 0), 3);
}

TEST(SmallHelpers, TwoDecimalPlacesRoundHalvesToEven) {
    // 0.125 and 0.375 are exact in binary, so they are true halves: 12.5 goes to 12 and 37.5 to
    // 38.
    EXPECT_EQ(UniScrs::FloatTo2DP(0.125f), 0.12f);
    EXPECT_EQ(UniScrs::FloatTo2DP(0.375f), 0.38f);
    EXPECT_EQ(UniScrs::FloatTo2DP(1.234f), 1.23f);
    EXPECT_EQ(UniScrs::FloatTo2DP(-2.5f), -2.5f);
}

} // namespace
} // namespace holdout

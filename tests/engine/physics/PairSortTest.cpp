#include "engine/physics/PairSort.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace {

using engine::TouchingPair;

// Distinct pairs with serialA < serialB drawn below `limit`, in a shuffled order.
std::vector<TouchingPair> RandomPairs(size_t count, uint64_t limit, unsigned seed) {
    std::mt19937_64 random(seed);
    std::set<std::pair<uint64_t, uint64_t>> seen;
    std::vector<TouchingPair> pairs;
    while (pairs.size() < count) {
        uint64_t a = random() % limit, b = random() % limit;
        if (a == b) continue;
        if (a > b) std::swap(a, b);
        if (seen.insert({a, b}).second) pairs.push_back({a, b, nullptr, nullptr});
    }
    return pairs;
}

// The packed radix passes must give exactly the comparison order, whatever the serials' width:
// small, at a digit's edge, near 32 bits, and past it (where a comparison sort takes over).
TEST(PairSort, GivesTheOrderOfTheSerials) {
    struct Case {
        size_t count;
        uint64_t limit;
    };
    for (Case c : {Case{0, 10}, Case{5, 10}, Case{300, 1000}, Case{5000, 256}, Case{5000, 257},
                   Case{3000, uint64_t{1} << 16}, Case{3000, (uint64_t{1} << 32) - 1},
                   Case{3000, uint64_t{1} << 40}}) {
        std::vector<TouchingPair> pairs =
            RandomPairs(c.count, c.limit, static_cast<unsigned>(c.count + c.limit));
        std::vector<TouchingPair> expected = pairs, scratch;
        std::sort(expected.begin(), expected.end());
        engine::SortBySerials(pairs, scratch);
        ASSERT_EQ(pairs.size(), expected.size());
        for (size_t i = 0; i < pairs.size(); ++i) {
            EXPECT_EQ(pairs[i].serialA, expected[i].serialA)
                << c.count << " below " << c.limit << " at " << i;
            EXPECT_EQ(pairs[i].serialB, expected[i].serialB)
                << c.count << " below " << c.limit << " at " << i;
        }
    }
}

} // namespace

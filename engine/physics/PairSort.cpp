#include "engine/physics/PairSort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>

namespace engine {

// Thousands of pairs a step in a random order: radix passes over the two serials packed into one
// number cost far less than comparisons. Serials stay far below 32 bits in any real run; past
// that, a comparison sort serves.
void SortBySerials(std::vector<TouchingPair>& pairs, std::vector<TouchingPair>& scratch) {
    constexpr int kDigitBits = 8;
    constexpr size_t kBuckets = size_t{1} << kDigitBits;
    if (pairs.size() < 64) {
        std::sort(pairs.begin(), pairs.end());
        return;
    }
    uint64_t highest = 0;
    for (const TouchingPair& p : pairs) highest = std::max({highest, p.serialA, p.serialB});
    const int bits = std::bit_width(highest);
    if (bits > 32) {
        std::sort(pairs.begin(), pairs.end());
        return;
    }
    auto key = [bits](const TouchingPair& p) { return p.serialA << bits | p.serialB; };
    const int passes = (2 * bits + kDigitBits - 1) / kDigitBits;
    scratch.resize(pairs.size());
    for (int pass = 0; pass < passes; ++pass) {
        const int shift = pass * kDigitBits;
        std::array<size_t, kBuckets> start{};
        for (const TouchingPair& p : pairs) ++start[(key(p) >> shift) & (kBuckets - 1)];
        size_t at = 0;
        for (size_t& s : start) at += std::exchange(s, at);
        for (const TouchingPair& p : pairs) scratch[start[(key(p) >> shift) & (kBuckets - 1)]++] = p;
        pairs.swap(scratch);
    }
}

} // namespace engine

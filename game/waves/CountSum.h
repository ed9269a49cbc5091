#pragma once

#include <algorithm>
#include <climits>

namespace holdout {

// Zombie counts and difficulty costs come from designers' data (wave tables, spawn entries), so
// their sums stop at the ends of an int instead of overflowing.
inline int CountSum(long long a, long long b) {
    return static_cast<int>(
        std::clamp(a + b, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

} // namespace holdout

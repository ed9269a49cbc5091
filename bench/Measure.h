#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <utility>
#include <vector>

namespace bench {

inline double Median(std::vector<double> samples) {
    auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

// Wall time of one call of fn, in microseconds.
template <class F> double Micros(F&& fn) {
    auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// Median wall time of `runs` calls of fn, in microseconds.
template <class F> double MedianMicros(int runs, F&& fn) {
    std::vector<double> samples;
    samples.reserve(static_cast<size_t>(runs));
    for (int i = 0; i < runs; ++i) samples.push_back(Micros(fn));
    return Median(std::move(samples));
}

inline void Print(const char* name, double value) {
    std::printf("%s: %.1f\n", name, value);
}

} // namespace bench

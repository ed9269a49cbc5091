#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace holdout {

// Points of a list filed by square cells of the plane, so that "which entries lie near here" costs
// the few cells round a point instead of the whole list. Built once a frame from positions that
// may drift a little during the frame: a query widens its reach by the cell size, and callers
// test the live positions of what it returns.
class PointGrid {
public:
    explicit PointGrid(float cell = 64) : cell_(cell) {}

    void Build(const std::vector<engine::Vec3>& points);
    // How many points the last Build filed.
    size_t size() const { return size_; }
    // Indices into the built list of every point within `reach` of `at` (and some a little
    // farther), in list order.
    const std::vector<size_t>& Near(engine::Vec3 at, float reach) const;

private:
    int64_t CellOf(float coordinate) const;
    static uint64_t Key(int64_t x, int64_t y);

    float cell_;
    size_t size_ = 0;
    std::unordered_map<uint64_t, std::vector<size_t>> cells_;
    mutable std::vector<size_t> found_;
};

} // namespace holdout

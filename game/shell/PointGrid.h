#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace holdout {

// Points of a list filed by square cells of the plane, so that "which entries lie near here" costs
// the few cells round a point instead of the whole list. Built once a frame from positions that
// may drift a little during the frame: a query hands back every point filed within its reach
// plus the cell size along each axis, and callers test the live positions of what it returns. Where distances
// say nothing (a point or a query off to infinity or NaN, or a reach that is), every entry may be near and is
// returned.
class PointGrid {
public:
    explicit PointGrid(float cell = 64) : cell_(cell) {}

    void Build(const std::vector<engine::Vec3>& points);
    // How many points the last Build filed.
    size_t size() const { return size_; }
    // Indices into the built list of every point within `reach` of `at` (and some farther), in
    // list order.
    const std::vector<size_t>& Near(engine::Vec3 at, float reach) const;

private:
    // The cells span the points' bounds row by row, each holding its points in list order, so
    // that a row of a query's window is one stretch of filed_. Points spread too thinly for that
    // many cells get bigger cells: a coarser filing only hands back more.
    struct Span {
        double from = 0;
        double cell = 1;
        int64_t count = 0;
        // The cells [first, last] of the window [low, high], clipped to the span; empty when first > last.
        void Clip(double low, double high, int64_t& first, int64_t& last) const;
        int64_t Of(double coordinate) const;
    };

    const std::vector<size_t>& All() const;

    float cell_;
    size_t size_ = 0;
    Span columns_, rows_;
    struct Filed {
        float x, y;
        size_t index;
    };

    // Cell c's points are filed_[starts_[c]] up to filed_[starts_[c + 1]].
    std::vector<size_t> starts_;
    std::vector<Filed> filed_;
    // Points off to infinity or NaN: near every query.
    std::vector<size_t> lost_;
    mutable std::vector<size_t> found_;
};

} // namespace holdout

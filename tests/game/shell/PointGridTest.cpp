#include "game/shell/PointGrid.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace holdout {
namespace {

using engine::Vec3;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Points on and round the cell borders (the cell is 64), on both sides of 0, with a few stacked on
// one spot, two that distances say nothing about, and two far out if asked for.
std::vector<Vec3> Crowd(bool farOut) {
    std::vector<Vec3> points;
    for (float x : {-130.0f, -128.0f, -64.0f, -63.9f, -1.0f, 0.0f, 0.5f, 63.9f, 64.0f, 100.0f, 191.0f})
        for (float y : {-200.0f, -128.0f, -65.0f, -64.0f, 0.0f, 10.0f, 64.0f, 127.0f})
            points.push_back({x, y, 0});
    points.push_back({10, 10, 0});
    points.push_back({10, 10, 5});
    // Far out, so that the cells must grow to span the crowd.
    if (farOut) {
        points.push_back({1e7f, -1e7f, 0});
        points.push_back({3e38f, 0, 0});
    }
    points.push_back({kNaN, 0, 0});
    points.push_back({0, kInf, 0});
    return points;
}

struct Query {
    Vec3 at;
    float reach;
};

// What the grid must hand back: every point within reach, every point that may have drifted there
// since (filed within reach plus a cell along each axis), and every point no distance can rule out.
std::vector<size_t> MustFind(const std::vector<Vec3>& points, Query q) {
    constexpr double kCell = 64;
    std::vector<size_t> must;
    for (size_t i = 0; i < points.size(); ++i) {
        float dx = points[i].x - q.at.x, dy = points[i].y - q.at.y;
        bool lost = !std::isfinite(points[i].x) || !std::isfinite(points[i].y);
        double widened = double{q.reach} + kCell;
        bool drifting = std::fabs(double{points[i].x} - q.at.x) <= widened &&
                        std::fabs(double{points[i].y} - q.at.y) <= widened;
        if (lost || drifting || !(dx * dx + dy * dy >= q.reach * q.reach)) must.push_back(i);
    }
    return must;
}

TEST(PointGrid, FindsEveryPointInReachInListOrder) {
    for (bool farOut : {false, true})
        for (Query q : std::vector<Query>{{{0, 0, 0}, 10},
                                          {{-64, -64, 0}, 1},
                                          {{63.95f, 0, 0}, 0.1f},
                                          {{10, 10, 99}, 0},
                                          {{-130, -200, 0}, 70},
                                          {{191, 127, 0}, 200},
                                          {{5000, 5000, 0}, 10},
                                          {{0, 0, 0}, -5},
                                          {{-66.1f, 63.9f, 0}, 2},
                                          {{1e7f, -1e7f, 0}, 1},
                                          {{3e38f, 0, 0}, 10},
                                          {{0, 0, 0}, 1e9f},
                                          {{kNaN, 0, 0}, 10},
                                          {{0, -kInf, 0}, 10},
                                          {{0, 0, 0}, kNaN},
                                          {{0, 0, 0}, kInf}}) {
            SCOPED_TRACE(std::to_string(q.at.x) + ", " + std::to_string(q.at.y) + " within " +
                         std::to_string(q.reach) + (farOut ? ", some far out" : ""));
            const std::vector<Vec3> points = Crowd(farOut);
            PointGrid grid;
            grid.Build(points);
            ASSERT_EQ(grid.size(), points.size());
            const std::vector<size_t>& found = grid.Near(q.at, q.reach);
            for (size_t i = 1; i < found.size(); ++i)
                ASSERT_LT(found[i - 1], found[i]) << "list order, once each";
            for (size_t i : MustFind(points, q))
                EXPECT_TRUE(std::binary_search(found.begin(), found.end(), i)) << "missing point " << i;
            for (size_t i : found) EXPECT_LT(i, points.size());
        }
}

// Each frame's build replaces the last: nothing filed before is handed back.
TEST(PointGrid, ARebuildForgetsTheLastList) {
    PointGrid grid;
    grid.Build(Crowd(true));
    std::vector<Vec3> fewer;
    for (int i = 0; i < 8; ++i) fewer.push_back({-100.0f + 300.0f * static_cast<float>(i), -100, 0});
    grid.Build(fewer);
    EXPECT_EQ(grid.size(), fewer.size());
    for (Query q : std::vector<Query>{{{0, 0, 0}, 10}, {{-100, -100, 0}, 10}, {{200, -100, 0}, 1}}) {
        const std::vector<size_t>& found = grid.Near(q.at, q.reach);
        for (size_t i : found) EXPECT_LT(i, fewer.size());
        for (size_t i : MustFind(fewer, q))
            EXPECT_TRUE(std::binary_search(found.begin(), found.end(), i)) << "missing point " << i;
    }
    grid.Build({});
    EXPECT_EQ(grid.size(), 0u);
    EXPECT_TRUE(grid.Near({0, 0, 0}, 10).empty());
    EXPECT_TRUE(grid.Near({0, 0, 0}, kNaN).empty());
}

} // namespace
} // namespace holdout

/*
 * Sorts the finite points of a list into square cells and answers window queries from them. Build
 * fixes the bounds, the cell size and the starts_ table, and must run again when the list changes;
 * Near turns its window into cell ranges with Clip and reads the matching stretches of filed_.
 * Build, All and Near share found_, so a returned reference keeps its contents only until one of
 * them runs again.
 */
#include "game/shell/PointGrid.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace holdout {

namespace {

bool Finite(float x, float y) {
    return std::isfinite(x) && std::isfinite(y);
}

// Enough cells for the field the zombies walk in at the usual cell size, and never many more than
// there are points.
size_t MostCells(size_t points) {
    return std::max<size_t>(1024, 4 * points);
}

} // namespace

int64_t PointGrid::Span::Of(double coordinate) const {
    return static_cast<int64_t>(std::floor((coordinate - from) / cell));
}

// The limits are clamped as doubles before the cast, so a far-off window cannot overflow int64_t.
// With 10 cells, a window past the end gives first 10 and last 9, and one before the start gives 0
// and -1: both are empty.
void PointGrid::Span::Clip(double low, double high, int64_t& first, int64_t& last) const {
    const double end = static_cast<double>(count);
    first = static_cast<int64_t>(std::clamp(std::floor((low - from) / cell), 0.0, end));
    last = static_cast<int64_t>(std::clamp(std::floor((high - from) / cell), -1.0, end - 1));
}

void PointGrid::Build(const std::vector<engine::Vec3>& points) {
    size_ = points.size();
    lost_.clear();
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool any = false;
    for (size_t i = 0; i < points.size(); ++i) {
        const engine::Vec3& p = points[i];
        if (!Finite(p.x, p.y)) {
            lost_.push_back(i);
            continue;
        }
        // The first finite point sets the bounds, so the zeros they start from do not stretch
        // them.
        minX = any ? std::min<double>(minX, p.x) : p.x;
        maxX = any ? std::max<double>(maxX, p.x) : p.x;
        minY = any ? std::min<double>(minY, p.y) : p.y;
        maxY = any ? std::max<double>(maxY, p.y) : p.y;
        any = true;
    }
    double cell = cell_;
    auto cellsAcross = [&](double extent) { return std::floor(extent / cell) + 1; };
    // For example, 100 points allow 1024 cells: a 6400 by 6400 field takes 101 * 101 at cell size
    // 64 and 51 * 51 at 128, and settles at 256 with 26 * 26.
    while (cellsAcross(maxX - minX) * cellsAcross(maxY - minY) > static_cast<double>(MostCells(size_)))
        cell *= 2;
    columns_ = {minX, cell, any ? static_cast<int64_t>(cellsAcross(maxX - minX)) : 0};
    rows_ = {minY, cell, any ? static_cast<int64_t>(cellsAcross(maxY - minY)) : 0};

    // A counting sort by cell, which keeps the list order within each cell.
    const auto cells = static_cast<size_t>(columns_.count * rows_.count);
    starts_.assign(cells + 1, 0);
    auto cellOf = [&](const engine::Vec3& p) {
        return static_cast<size_t>(rows_.Of(p.y) * columns_.count + columns_.Of(p.x));
    };
    for (const engine::Vec3& p : points)
        if (Finite(p.x, p.y)) ++starts_[cellOf(p) + 1];
    // Counts of 2, 0 and 3 stand here as 0, 2, 0, 3 and become 0, 2, 2, 5; the extra entry closes
    // the last cell.
    std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());
    filed_.resize(points.size() - lost_.size());
    // Where each cell's next point goes, in the query scratch (a query rebuilds it anyway).
    std::vector<size_t>& next = found_;
    next.assign(starts_.begin(), starts_.end() - 1);
    for (size_t i = 0; i < points.size(); ++i)
        if (Finite(points[i].x, points[i].y))
            filed_[next[cellOf(points[i])]++] = {points[i].x, points[i].y, i};
}

const std::vector<size_t>& PointGrid::All() const {
    found_.resize(size_);
    std::iota(found_.begin(), found_.end(), size_t{0});
    return found_;
}

const std::vector<size_t>& PointGrid::Near(engine::Vec3 at, float reach) const {
    const double widened = static_cast<double>(reach) + columns_.cell;
    if (!Finite(at.x, at.y) || !std::isfinite(widened)) return All();
    found_ = lost_;
    int64_t c0, c1, r0, r1;
    columns_.Clip(at.x - widened, at.x + widened, c0, c1);
    rows_.Clip(at.y - widened, at.y + widened, r0, r1);
    if (c0 <= c1)
        for (int64_t r = r0; r <= r1; ++r) {
            const size_t begin = starts_[static_cast<size_t>(r * columns_.count + c0)];
            const size_t end = starts_[static_cast<size_t>(r * columns_.count + c1 + 1)];
            for (size_t k = begin; k < end; ++k) {
                const Filed& f = filed_[k];
                if (std::fabs(double{f.x} - at.x) <= widened && std::fabs(double{f.y} - at.y) <= widened)
                    found_.push_back(f.index);
            }
        }
    // Cells were visited row by row after lost_, so list order has to be restored.
    std::sort(found_.begin(), found_.end());
    return found_;
}

} // namespace holdout

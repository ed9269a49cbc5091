#include "game/shell/PointGrid.h"

#include <algorithm>
#include <cmath>

namespace holdout {

int64_t PointGrid::CellOf(float coordinate) const {
    return static_cast<int64_t>(std::floor(coordinate / cell_));
}

uint64_t PointGrid::Key(int64_t x, int64_t y) {
    return (static_cast<uint64_t>(x) << 32) ^ (static_cast<uint64_t>(y) & 0xffffffffu);
}

void PointGrid::Build(const std::vector<engine::Vec3>& points) {
    for (auto& [key, entries] : cells_) entries.clear();
    size_ = points.size();
    for (size_t i = 0; i < points.size(); ++i)
        cells_[Key(CellOf(points[i].x), CellOf(points[i].y))].push_back(i);
}

const std::vector<size_t>& PointGrid::Near(engine::Vec3 at, float reach) const {
    found_.clear();
    float widened = reach + cell_;
    for (int64_t x = CellOf(at.x - widened); x <= CellOf(at.x + widened); ++x)
        for (int64_t y = CellOf(at.y - widened); y <= CellOf(at.y + widened); ++y)
            if (auto it = cells_.find(Key(x, y)); it != cells_.end())
                found_.insert(found_.end(), it->second.begin(), it->second.end());
    std::sort(found_.begin(), found_.end());
    return found_;
}

} // namespace holdout

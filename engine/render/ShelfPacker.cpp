#include "engine/render/ShelfPacker.h"

namespace engine {

std::optional<PackedSpot> ShelfPacker::Insert(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
    // The lowest shelf that fits without wasting more than half its height.
    for (Shelf& s : shelves_)
        if (h <= s.height && h * 2 > s.height && s.usedWidth + w <= width_) {
            PackedSpot spot{s.usedWidth, s.y};
            s.usedWidth += w;
            return spot;
        }
    if (top_ + h > height_) {
        for (Shelf& s : shelves_) // any shelf at all before giving up
            if (h <= s.height && s.usedWidth + w <= width_) {
                PackedSpot spot{s.usedWidth, s.y};
                s.usedWidth += w;
                return spot;
            }
        return std::nullopt;
    }
    shelves_.push_back({top_, h, w});
    top_ += h;
    return PackedSpot{0, shelves_.back().y};
}

} // namespace engine

#pragma once

#include <optional>
#include <vector>

namespace engine {

struct PackedSpot {
    int x = 0, y = 0;
};

// Packs rectangles into a fixed area row by row ("shelves"); good enough for sprites and glyphs,
// which arrive in no particular order and are never removed one by one.
class ShelfPacker {
public:
    ShelfPacker(int width, int height) : width_(width), height_(height) {}
    std::optional<PackedSpot> Insert(int w, int h);
    void Reset() { shelves_.clear(), top_ = 0; }

private:
    struct Shelf {
        int y, height, usedWidth;
    };
    int width_, height_;
    int top_ = 0;
    std::vector<Shelf> shelves_;
};

} // namespace engine

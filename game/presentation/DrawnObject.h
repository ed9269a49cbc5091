#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace holdout {

// One decal waiting in the floor painter's queue. It remembers the tile columns it still owes a
// paint to, so a decal over three columns, or one queued while the sweep stood between its
// columns, is painted into every column it covers before it leaves the queue.
class DrawnObject {
public:
    std::shared_ptr<const engine::Texture> TextureToDraw;
    engine::Vec3 PositionToDraw;
    bool isDelete = false; // painted into every column it covers
    std::vector<int32_t> ColumnsLeft;

    DrawnObject(std::shared_ptr<const engine::Texture> textureToDraw, engine::Vec3 positionToDraw,
                bool isdelete)
        : TextureToDraw(std::move(textureToDraw)), PositionToDraw(positionToDraw), isDelete(isdelete) {}

    // True (and the column struck off) when the decal still owes `column` a paint.
    bool TakeColumn(int32_t column);
};

} // namespace holdout

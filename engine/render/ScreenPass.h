#pragma once

#include "engine/render/DrawQueue.h"
#include "engine/render/ScreenDrawList.h"

namespace engine {

// Turns the interface's draw list into triangles in screen pixels.
class ScreenPass {
public:
    // Fills `queue` from `list` for a screen of the given size; sorting orders follow list order.
    static void Build(const ScreenDrawList& list, int screenWidth, int screenHeight, DrawQueue& queue);
};

} // namespace engine

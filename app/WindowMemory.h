#pragma once

#include "engine/platform/GameWindow.h"

namespace holdout {

// The window remembers where it stood, its size and whether it filled the screen, from one run
// to the next, in the settings store ("WindowX", "WindowY", "WindowWidth", "WindowHeight" and
// the options' "OptionFullScreen"). Values that make no sense read as the defaults.
class WindowMemory {
public:
    static void Recall(engine::WindowOptions& window);
    static void Remember(const engine::WindowGeometry& geometry, bool fullScreen);
};

} // namespace holdout

#pragma once

#include "engine/core/Math.h"

#include <string_view>

namespace engine {

// The current world's input, for behaviours: Input::GetAxis("Horizontal2"), Input::GetButtonDown("Build1").
class Input {
public:
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // Screen pixels, origin bottom-left, y up.
    static Vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool pauseRequested();
};

} // namespace engine

#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

class Canvas;
class GameObject;

// Finds the element the pointer is on: the last-drawn active graphic with `raycastTarget` whose
// rectangle holds the point, searching the top canvas first. A button that is not interactable
// still catches the pointer, so a press on it never falls through to what lies below.
class UiRaycaster {
public:
    // `canvases` in drawing order (lowest first).
    static GameObject* TopMost(const std::vector<Canvas*>& canvases, Vec2 screen);
};

} // namespace engine

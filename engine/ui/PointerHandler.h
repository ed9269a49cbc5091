#pragma once

#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
    int pointerId = -1; // PointerState::kMouse or a touch id
    Vec2 screenPosition;
};

// A component that takes pointer events. The interface sends an event to the nearest object,
// from the element under the pointer up through its parents, that has a handler for it:
// down, drag and up go to the object that took the press; a click follows when the pointer is
// released over the same object.
class PointerHandler {
public:
    enum Events : unsigned { kDown = 1, kUp = 2, kClick = 4, kDrag = 8, kHover = 16 };

    virtual ~PointerHandler() = default;
    virtual unsigned pointerEvents() const = 0;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
};

} // namespace engine

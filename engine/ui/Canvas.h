#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

// The root of an interface (the scene object "Canvas"). Its elements are laid out in canvas
// units on a reference resolution and scaled to the window: the scale is a blend, in logarithmic
// terms, of window width / reference width and window height / reference height, weighted by
// `matchWidthOrHeight` (0 follows the width, 1 the height). The canvas object sits at the centre
// of the screen with that scale, so the world position of every element is its screen position
// in pixels (origin bottom-left, y up).
class Canvas final : public Component {
public:
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    // Canvases draw in this order (lower first), then in creation order; pointers reach the
    // top-most first.
    int sortingOrder = 0;

    // A scene with a canvas gets the interface and input modules; the canvas joins the
    // interface's list, and what lies under it runs on the interface's clock.
    void Awake() override;
    // Fits the canvas to a window; the interface system calls it every frame.
    void Fit(Vec2 screenSize);
    float scaleFactor() const { return scale_; }
    // The canvas rectangle in canvas units, centred on the canvas object.
    UiRect rect() const;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;

private:
    Vec2 screen_{1280, 720};
    float scale_ = 1;
};

} // namespace engine

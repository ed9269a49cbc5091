/*
 * Maps canvas units to screen pixels for the root of an interface. Awake registers the canvas with
 * UiSystem; Fit then derives scale and position from the window size and writes them to the
 * transform. rect() and the point conversions depend on the last Fit.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace engine {

HOLDOUT_REFLECT(Canvas) {
    type.Field("referenceResolution", &Canvas::referenceResolution);
    type.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    type.Field("sortingOrder", &Canvas::sortingOrder);
}

void Canvas::Awake() {
    gameObject().MarkInterfaceRoot();
    world().RequireSystem<InputSystem>();
    world().RequireSystem<UiSystem>().Join(*this);
}

void Canvas::Fit(Vec2 screenSize) {
    if (screenSize.x <= 0 || screenSize.y <= 0) return; // a minimised window keeps the last layout
    screen_ = screenSize;
    float scale = 1;
    // Without a positive reference size, one canvas unit is one pixel.
    if (referenceResolution.x > 0 && referenceResolution.y > 0) {
        float match = Clamp(matchWidthOrHeight, 0, 1);
        float logW = std::log2(screenSize.x / referenceResolution.x);
        float logH = std::log2(screenSize.y / referenceResolution.y);
        // A 2560 by 720 window on a 1280 by 720 reference has logs 1 and 0; a match of 0.5 gives 2
        // to the power 0.5, about 1.41.
        scale = std::exp2(Lerp(logW, logH, match));
    }
    scale_ = scale;
    Transform& t = transform();
    Vec3 position{screenSize * 0.5f, 0};
    Vec3 scale3{scale, scale, 1};
    // Fit runs every frame, so the transform is written only when a value differs.
    if (!(t.localPosition() == position)) t.SetLocalPosition(position);
    if (!(t.localScale() == scale3)) t.SetLocalScale(scale3);
    if (t.localRotation() != 0) t.SetLocalRotation(0);
}

UiRect Canvas::rect() const {
    // A 1280 by 720 screen at scale 2 gives a half size of 320 by 180 canvas units.
    Vec2 half = screen_ * (0.5f / scale_);
    return {-half, half};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    return transform().InverseTransformPoint({screen, 0}).xy();
}

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint) const {
    return transform().TransformPoint({canvasPoint, 0}).xy();
}

} // namespace engine

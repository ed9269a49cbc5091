#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class RectTransform;
class TextMeasurer;

// Something an interface element shows: an image or a label. It draws in its element's
// rectangle; with `raycastTarget` set it also catches the pointer there.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // The colour it is drawn in: `color` times the tint of a button that targets it.
    Color drawColor() const { return color * tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    // Whether it catches the pointer at a screen point, given its element's rectangle (the
    // caller has seen that the element is active).
    bool CatchesPointerAt(Vec2 screen, const UiRect& rect) const;

    // Adds what it shows in its element's rectangle.
    virtual void AppendDraw(UiDrawList& list, const UiRect& rect, const TextMeasurer& measurer) const = 0;

private:
    Color tint_ = Color::White();
};

// The fields every graphic shares, for the registration of each kind.
template <class T> void DescribeGraphicFields(TypeBuilder<T>& type) {
    type.Field("color", &Graphic::color);
    type.Field("raycastTarget", &Graphic::raycastTarget);
}

} // namespace engine

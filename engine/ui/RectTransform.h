#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

// The layout of an interface element inside its parent's rectangle. The element's anchors are
// fractions of the parent's rectangle (0,0 its lower-left corner, 1,1 its upper-right); its size is
// the span between the anchors plus `sizeDelta`; `anchoredPosition` places its pivot relative to
// the anchor point. The layout writes the object's Transform local position, so the Transform's
// scale, rotation and sibling order apply to interface elements as to any object.
//
// Moving the Transform directly (a health bar following a hero on the screen) is honoured: the
// next layout takes the move into `anchoredPosition` instead of undoing it. Write the layout
// through the setters below so the change shows at once; writing the fields takes effect at the
// next layout pass.
class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // The element's rectangle in its own local space (the pivot is at 0,0).
    UiRect rect() const;
    // The same inside a given parent rectangle (the layout pass hands it down).
    UiRect RectIn(const UiRect& parent) const;
    // The parent's rectangle in the parent's local space: a parent element's rect, the canvas, or
    // an empty rectangle for an object outside any interface.
    UiRect parentRect() const;

    Vec2 GetAnchoredPosition();
    void SetAnchoredPosition(Vec2 p);
    void SetSizeDelta(Vec2 s);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 p);
    // Sizes along the current anchors (sizeDelta is adjusted).
    void SetWidth(float width);
    void SetHeight(float height);
    // Puts the pivot at a screen point (pixels, origin bottom-left): the interface sits in screen
    // space, so this is its world position.
    void SetScreenPosition(Vec2 screen);
    Vec2 screenPosition() const;

    // Places the element as soon as it exists, so a move made before the first layout pass
    // counts as a move.
    void Awake() override { Write(parentRect()); }

    // Takes any direct move of the Transform into anchoredPosition, then writes the Transform's
    // local position from the layout in the parent's rectangle. The interface system runs this
    // parent-first every frame.
    void Apply(const UiRect& parent);

private:
    void Sync();
    void Write(const UiRect& parent);

    bool placed_ = false; // the Transform holds what Write last put there
    Vec2 written_;
};

} // namespace engine

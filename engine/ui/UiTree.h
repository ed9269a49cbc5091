#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"

namespace engine {

// An element's rectangle inside its parent's: the canvas's own, a RectTransform's, or empty for
// a plain object (whose children then lay out against an empty rectangle, as against a point).
inline UiRect ElementRect(const GameObject& o, const UiRect& parent) {
    for (auto& c : o.components()) {
        if (auto* canvas = UiAs<Canvas>(*c)) return canvas->rect();
        if (auto* rt = UiAs<RectTransform>(*c)) return rt->RectIn(parent);
    }
    return {};
}

// Visits the active elements below `o` (itself included) parent first in sibling order, which
// is drawing order. `visit(object, parentRect)` returns the object's own rectangle.
template <class F> void VisitElements(GameObject& o, const UiRect& parent, F&& visit) {
    if (!o.activeSelf()) return;
    UiRect own = visit(o, parent);
    for (Transform* child : o.transform().children()) VisitElements(child->gameObject(), own, visit);
}

} // namespace engine

/*
 * Tests a pointer against a graphic by taking the screen point back into the element's local
 * space, so rotation and scale are respected.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"

namespace engine {

bool Graphic::CatchesPointerAt(Vec2 screen, const UiRect& rect) const {
    if (!raycastTarget || !enabled()) return false;
    const Affine2& m = transform().localToWorld();
    // A zero determinant has no inverse.
    if (m.Determinant() == 0) return false; // scaled to nothing
    return rect.Contains(m.Inverse().Apply({screen, 0}).xy());
}

} // namespace engine

#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UiRect Graphic::rect() const {
    auto* rt = gameObject().GetComponent<RectTransform>();
    return rt ? rt->rect() : UiRect{};
}

bool Graphic::CatchesPointerAt(Vec2 screen) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    const Affine2& m = transform().localToWorld();
    if (m.Determinant() == 0) return false; // scaled to nothing
    return rect().Contains(m.Inverse().Apply({screen, 0}).xy());
}

} // namespace engine

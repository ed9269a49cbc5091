#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"

namespace engine {

UiRect Graphic::rect() const {
    auto* rt = UiFind<RectTransform>(gameObject());
    return rt ? rt->rect() : UiRect{};
}

bool Graphic::CatchesPointerAt(Vec2 screen, const UiRect& rect) const {
    if (!raycastTarget || !enabled()) return false;
    const Affine2& m = transform().localToWorld();
    if (m.Determinant() == 0) return false; // scaled to nothing
    return rect.Contains(m.Inverse().Apply({screen, 0}).xy());
}

} // namespace engine

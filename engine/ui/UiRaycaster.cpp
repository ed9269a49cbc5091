/*
 * Finds the topmost object under a screen point by walking canvases and their element trees from
 * last drawn to first, stopping at the first hit.
 */
#include "engine/ui/UiRaycaster.h"

#include "engine/ui/UiTree.h"

namespace engine {

namespace {

// Children before their parent and later siblings first: the reverse of drawing order.
GameObject* HitBelow(GameObject& o, const UiRect& parent, Vec2 screen) {
    // An inactive object hides its whole subtree.
    if (!o.activeSelf()) return nullptr;
    UiRect own = ElementRect(o, parent);
    const auto& children = o.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (GameObject* hit = HitBelow((*it)->gameObject(), own, screen)) return hit;
    // Reached only when no child was hit, since children draw over their parent's graphics.
    for (auto& c : o.components())
        if (Graphic* g = UiAsGraphic(*c); g && g->CatchesPointerAt(screen, own)) return &o;
    return nullptr;
}

} // namespace

GameObject* UiRaycaster::TopMost(const std::vector<Canvas*>& canvases, Vec2 screen) {
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (GameObject* hit = HitBelow((*it)->gameObject(), {}, screen)) return hit;
    return nullptr;
}

} // namespace engine

#include "engine/ui/UiRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Children before their parent and later siblings first: the reverse of drawing order.
GameObject* HitBelow(GameObject& o, Vec2 screen) {
    if (!o.activeSelf()) return nullptr;
    const auto& children = o.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (GameObject* hit = HitBelow((*it)->gameObject(), screen)) return hit;
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->CatchesPointerAt(screen)) return &o;
    return nullptr;
}

} // namespace

GameObject* UiRaycaster::TopMost(const std::vector<Canvas*>& canvases, Vec2 screen) {
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (GameObject* hit = HitBelow((*it)->gameObject(), screen)) return hit;
    return nullptr;
}

} // namespace engine

/*
 * Turns Hp and MaxHp, which other code writes straight into the fields, into the width of the fill
 * on every frame. Start has to find the fill and measure it first, for ShowFill does nothing
 * without Rectangle. After drawing, Update either follows parent or, once parent is null, destroys
 * the bar if IsDestroyable allows it.
 */
#include "game/heroes/HpRectangleScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace holdout {

HOLDOUT_REFLECT(HpRectangleScr) {
    type.Field("parent", &HpRectangleScr::parent);
    type.Field("MaxHp", &HpRectangleScr::MaxHp);
    type.Field("Hp", &HpRectangleScr::Hp);
    type.Field("MaxWidth", &HpRectangleScr::MaxWidth);
    type.Field("isMoving", &HpRectangleScr::isMoving);
    type.Field("OffsetMoving", &HpRectangleScr::OffsetMoving);
    type.Field("Rectangle", &HpRectangleScr::Rectangle);
    type.Field("IsDestroyable", &HpRectangleScr::IsDestroyable);
}

void HpRectangleScr::Start() {
    engine::Transform* fill = transform().GetChild(0);
    if (fill == nullptr) return;
    Rectangle = fill->gameObject().GetComponent<engine::RectTransform>();
    // The width the fill has at the start stands for full health.
    if (Rectangle != nullptr) MaxWidth = Rectangle->rect().width();
}

void HpRectangleScr::Update() {
    ShowFill();
    if (parent == nullptr) {
        if (IsDestroyable) world().Destroy(&gameObject());
    } else if (isMoving) {
        Follow();
    }
}

void HpRectangleScr::ShowFill() {
    if (Rectangle == nullptr) return;
    float fill = MaxWidth * Hp / MaxHp;
    // No maximum to measure against shows an empty bar.
    if (std::isnan(fill)) fill = 0;
    Rectangle->SetWidth(engine::Clamp(fill, 0, MaxWidth));
    // Moving the fill left by half the lost width keeps its left edge in place: with MaxWidth 200
    // and Hp 25 of 100 the fill is 50 wide and x is -75.
    float x = engine::Clamp(-(MaxWidth - fill) * 0.5f, -MaxWidth * 0.5f, 0);
    Rectangle->SetAnchoredPosition({x, Rectangle->GetAnchoredPosition().y});
}

void HpRectangleScr::Follow() {
    engine::Camera* camera = engine::Camera::main();
    auto* own = gameObject().GetComponent<engine::RectTransform>();
    if (camera == nullptr || own == nullptr) return;
    // The offset is added before projection, so it is in world units, not pixels.
    engine::Vec3 point = parent->transform().position() + engine::Vec3{OffsetMoving.x, OffsetMoving.y, 0};
    own->SetScreenPosition(camera->WorldToScreenPoint(point).xy());
}

} // namespace holdout

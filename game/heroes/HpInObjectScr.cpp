/*
 * Attaches a health bar to this object and passes health on to it. LinkUp runs from OnEnable when
 * isOnEnable is set, or from a call to OwnEnable, and leaves the bar's script in HpRect. InitHp,
 * SetHp and Update all work through HpRect and do nothing while it is null, so health written
 * before the link is made is lost.
 */
#include "game/heroes/HpInObjectScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/heroes/HpRectangleScr.h"

namespace holdout {

HOLDOUT_REFLECT(HpInObjectScr) {
    type.Field("Parent", &HpInObjectScr::Parent);
    type.Field("HpObject", &HpInObjectScr::HpObject);
    type.Field("isCreate", &HpInObjectScr::isCreate);
    type.Field("isMoving", &HpInObjectScr::isMoving);
    type.Field("OffsetMoving", &HpInObjectScr::OffsetMoving);
    type.Field("HpRect", &HpInObjectScr::HpRect);
    type.Field("HpObjectStr", &HpInObjectScr::HpObjectStr);
    type.Field("HpRectStr", &HpInObjectScr::HpRectStr);
    type.Field("isOnEnable", &HpInObjectScr::isOnEnable);
    type.Field("IsHide", &HpInObjectScr::IsHide);
    type.Op("OwnEnable", &HpInObjectScr::OwnEnable);
}

void HpInObjectScr::OnEnable() {
    if (isOnEnable) LinkUp(true);
}

void HpInObjectScr::OwnEnable() {
    LinkUp(false);
}

void HpInObjectScr::LinkUp(bool canvasFallback) {
    // A non-empty name overrides the reference already set, even with null when nothing of that
    // name is found.
    if (!HpObjectStr.empty()) HpObject = world().Find(HpObjectStr);
    if (!HpRectStr.empty()) {
        engine::GameObject* named = world().Find(HpRectStr);
        Parent = named != nullptr ? &named->transform() : nullptr;
    }
    if (HpObject == nullptr) return;
    engine::GameObject* bar = HpObject.get();
    if (isCreate) {
        engine::Transform* under = Parent.get();
        if (under == nullptr && canvasFallback)
            if (engine::GameObject* canvas = world().Find("Canvas")) under = &canvas->transform();
        // HpObject goes on naming the template; the new copy is reached only through HpRect.
        bar = world().Instantiate(*HpObject, engine::Vec3{}, 0, under);
    }
    HpRect = bar->GetComponent<HpRectangleScr>();
    if (HpRect == nullptr) return;
    HpRect->isMoving = isMoving;
    HpRect->OffsetMoving = OffsetMoving;
    HpRect->parent = &gameObject();
}

void HpInObjectScr::Update() {
    if (!IsHide || HpRect == nullptr) return;
    // Both a full and an empty bar are hidden: with MaxHp 100, Hp 99 shows it, while 100 and 0 do
    // not. Only the images are switched, so the bar's object stays active.
    bool visible = HpRect->Hp < HpRect->MaxHp && HpRect->Hp > 0;
    if (auto* image = HpRect->gameObject().GetComponent<engine::Image>()) image->SetEnabled(visible);
    if (engine::Transform* fill = HpRect->transform().GetChild(0))
        if (auto* image = fill->gameObject().GetComponent<engine::Image>()) image->SetEnabled(visible);
}

void HpInObjectScr::InitHp(float maxhp, float hp) {
    if (HpRect == nullptr) return;
    HpRect->MaxHp = maxhp;
    HpRect->Hp = hp;
}

void HpInObjectScr::SetHp(float hp) {
    if (HpRect != nullptr) HpRect->Hp = hp;
}

} // namespace holdout

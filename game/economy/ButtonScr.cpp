/*
 * Shrinks a button while the pointer holds it. Start records the resting scale and hooks both
 * handlers to an EventTrigger, adding one if the object has none.
 */
#include "game/economy/ButtonScr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"

namespace holdout {

HOLDOUT_REFLECT(ButtonScr) {
    type.Field("StartScale", &ButtonScr::StartScale);
    type.Op("PressButton", &ButtonScr::PressButton);
    type.Op("ReleaseButton", &ButtonScr::ReleaseButton);
}

namespace {
constexpr float kPressedScale = 0.9f;
} // namespace

void ButtonScr::Start() {
    StartScale = transform().localScale();
    auto* trigger = gameObject().GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = gameObject().AddComponent<engine::EventTrigger>();
    // The handlers test this reference, so they do nothing once the component is gone.
    engine::Ref<ButtonScr> self(this);
    trigger->AddPointerDown([self] {
        if (self) self->PressButton();
    });
    trigger->AddPointerUp([self] {
        if (self) self->ReleaseButton();
    });
}

void ButtonScr::PressButton() {
    auto* button = gameObject().GetComponent<engine::Button>();
    // Scaled from StartScale, not from the current scale, so repeated presses don't add up.
    if (button && button->interactable) transform().SetLocalScale(StartScale * kPressedScale);
}

void ButtonScr::ReleaseButton() {
    transform().SetLocalScale(StartScale);
}

} // namespace holdout

/*
 * Handles a button's presses, tint and clicks. Pointer events update pressedBy_ and hovered_;
 * state() works out the state from these and interactable on every call, and ApplyTint hands the
 * matching colour to the graphic. Click is the common path for pointer clicks and calls from code.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UiComponents.h"

namespace engine {

HOLDOUT_REFLECT(Button) {
    type.Field("interactable", &Button::interactable);
    type.Field("onClick", &Button::onClick);
    type.Field("targetGraphic", &Button::targetGraphic);
    type.Field("normalColor", &Button::normalColor);
    type.Field("highlightedColor", &Button::highlightedColor);
    type.Field("pressedColor", &Button::pressedColor);
    type.Field("disabledColor", &Button::disabledColor);
    type.Op("Click", &Button::Click);
}

int Button::AddListener(std::function<void()> handler) {
    listeners_.emplace_back(nextListener_, std::move(handler));
    // Ids count up from 1 and are not reused, so removing an old id cannot hit a newer listener.
    return nextListener_++;
}

void Button::RemoveListener(int id) {
    std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    UiCall::InvokeAll(onClick, gameObject());
    // A handler may add or remove handlers; those changes apply from the next click.
    auto handlers = listeners_;
    for (auto& [id, fn] : handlers) fn();
}

Button::State Button::state() const {
    // The order sets the precedence: disabled beats pressed, and pressed beats highlighted.
    if (!interactable) return State::Disabled;
    if (pressedBy_ > 0) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

Graphic* Button::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    // Without a set target, the first graphic among this object's own components is taken;
    // children are not searched.
    for (auto& c : gameObject().components())
        if (Graphic* g = UiAsGraphic(*c)) return g;
    return nullptr;
}

void Button::ApplyTint() {
    Graphic* g = target();
    if (!g) return;
    switch (state()) {
    case State::Normal:
        g->SetTint(normalColor);
        break;
    case State::Highlighted:
        g->SetTint(highlightedColor);
        break;
    case State::Pressed:
        g->SetTint(pressedColor);
        break;
    case State::Disabled:
        g->SetTint(disabledColor);
        break;
    }
}

void Button::OnPointerDown(const PointerEvent&) {
    // A count, not a flag: with two fingers down, the button stays pressed until both are lifted.
    if (interactable) ++pressedBy_;
}

void Button::OnPointerUp(const PointerEvent&) {
    // A release can arrive without a counted press, for example when the button was not
    // interactable at the time, so the count must not drop below zero.
    if (pressedBy_ > 0) --pressedBy_;
}

void Button::OnPointerClick(const PointerEvent&) {
    Click();
}

void Button::OnDisable() {
    // The dispatcher sends nothing to a disabled component, so a held or hovered button would
    // otherwise come back still pressed or highlighted.
    pressedBy_ = 0;
    hovered_ = false;
}

} // namespace engine

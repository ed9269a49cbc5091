/*
 * Turns a drag into a player's stick value. A press claims the stick for one pointer id; Track
 * then recomputes the value on that press and on each drag, moves the knob and writes to
 * InputSystem. Release undoes this on pointer-up or disable.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

#include <cctype>

namespace engine {

HOLDOUT_REFLECT(Joystick) {
    type.Field("player", &Joystick::player);
    type.Field("area", &Joystick::area);
    type.Field("handle", &Joystick::handle);
    type.Field("range", &Joystick::range);
}

int Joystick::playerNumber() const {
    if (player != 0) return player;
    const std::string& name = gameObject().name();
    // Only the last character counts: "Joystick3" gives 3, and a name without a final digit gives
    // 0.
    return !name.empty() && std::isdigit(static_cast<unsigned char>(name.back())) ? name.back() - '0' : 0;
}

RectTransform* Joystick::Area() const {
    if (RectTransform* a = area.get()) return a;
    return gameObject().GetComponent<RectTransform>();
}

void Joystick::OnPointerDown(const PointerEvent& e) {
    if (held_) return; // one finger per stick
    held_ = true;
    pointer_ = e.pointerId;
    // The rest position must be read before Track moves the knob, or Release would put it back in
    // the wrong place.
    if (RectTransform* h = handle.get()) handleRest_ = h->GetAnchoredPosition();
    Track(e.screenPosition);
}

void Joystick::OnDrag(const PointerEvent& e) {
    if (held_ && e.pointerId == pointer_) Track(e.screenPosition);
}

void Joystick::OnPointerUp(const PointerEvent& e) {
    if (held_ && e.pointerId == pointer_) Release();
}

void Joystick::Track(Vec2 screen) {
    RectTransform* a = Area();
    if (!a) return;
    UiRect r = a->rect();
    float radius = range > 0 ? range : r.width() * 0.5f;
    const Affine2& toScreen = a->transform().localToWorld();
    Vec2 centre = toScreen.Apply({r.center(), 0}).xy();
    // The radius goes through the transform to be comparable with screen pixels: 50 units at scale
    // 2 become 100.
    float screenRadius = toScreen.ApplyVector({radius, 0}).Length();
    if (screenRadius <= 0) return;
    Vec2 v = (screen - centre) / screenRadius;
    // With a radius of 100 pixels, a drag of 150 to the right is cut from 1.5 to 1, while one of
    // 50 stays 0.5.
    if (v.Length() > 1) v = v.Normalized();
    value_ = v;
    if (RectTransform* h = handle.get()) h->SetScreenPosition(centre + v * screenRadius);
    world().RequireSystem<InputSystem>().SetVirtualStick(playerNumber(), value_);
}

void Joystick::Release() {
    // OnDisable also comes here without a press, when handleRest_ may not have been recorded.
    if (!held_) return;
    held_ = false;
    value_ = {};
    if (RectTransform* h = handle.get()) h->SetAnchoredPosition(handleRest_);
    // Unlike Track, this does not require the world or the input system, so a release without them
    // simply skips the reset.
    if (World* w = gameObject().world())
        if (auto* input = w->GetSystem<InputSystem>()) input->SetVirtualStick(playerNumber(), {});
}

} // namespace engine

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// An on-screen stick ("Joystick1" .. "Joystick4"): while a finger or the mouse drags it, it sets
// its player's axes to the drag's offset from the centre of `area`, over `range`, cut to a length
// of 1; let go, or hidden (a computer partner's panel, a dead hero's waiting panel), it reads 0.
// The presses reach it from any child element without a handler of its own, so the panel's stick
// images only need to catch the pointer.
class Joystick final : public Component, public PointerHandler {
public:
    int player = 0;            // 1 .. 4; 0 takes the number that ends the object's name
    Ref<RectTransform> area;   // the stick's circle; the element itself when not set
    Ref<RectTransform> handle; // the knob that follows the drag, if any
    float range = 0;           // travel radius in canvas units; 0 for half the area's width

    Vec2 value() const { return value_; }
    int playerNumber() const;

    unsigned pointerEvents() const override { return kDown | kDrag | kUp; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisable() override { Release(); }

private:
    RectTransform* Area() const;
    void Track(Vec2 screen);
    void Release();

    bool held_ = false;
    int pointer_ = 0;
    Vec2 value_;
    Vec2 handleRest_;
};

} // namespace engine

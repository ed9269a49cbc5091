/*
 * Turns anchors, pivot and size into a rectangle and a Transform local position, and keeps fields
 * and Transform in step. Sync reads outside moves of the Transform back into anchoredPosition;
 * Write computes the position from the fields and stores it. They share written_, the last
 * position laid out, so setters call Sync before changing a field that moves the anchor point.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponents.h"

namespace engine {

HOLDOUT_REFLECT(RectTransform) {
    type.Field("anchorMin", &RectTransform::anchorMin);
    type.Field("anchorMax", &RectTransform::anchorMax);
    type.Field("pivot", &RectTransform::pivot);
    type.Field("anchoredPosition", &RectTransform::anchoredPosition);
    type.Field("sizeDelta", &RectTransform::sizeDelta);
}

namespace {
Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vec2 Mix(Vec2 a, Vec2 b, Vec2 t) {
    return {Lerp(a.x, b.x, t.x), Lerp(a.y, b.y, t.y)};
}
} // namespace

UiRect RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    if (!parent) return {};
    GameObject& p = parent->gameObject();
    // The canvas wins when the parent also has a RectTransform. Otherwise rect() climbs through
    // the ancestors until it meets a canvas or an object with neither.
    if (auto* canvas = UiFind<Canvas>(p)) return canvas->rect();
    if (auto* rt = UiFind<RectTransform>(p)) return rt->rect();
    return {};
}

UiRect RectTransform::RectIn(const UiRect& parent) const {
    // Parent width 200, anchors 0.25 to 0.75 and sizeDelta 20 give 200 * 0.5 + 20 = 120; a pivot
    // of 0.5 then puts the edges at -60 and 60.
    Vec2 size = Mul(parent.size(), anchorMax - anchorMin) + sizeDelta;
    Vec2 min = -Mul(pivot, size);
    return {min, min + size};
}

UiRect RectTransform::rect() const {
    if (auto* canvas = UiFind<Canvas>(gameObject())) return canvas->rect();
    return RectIn(parentRect());
}

void RectTransform::Sync() {
    Vec2 now = transform().localPosition().xy();
    if (placed_ && !(now == written_)) {
        // Moving written_ along with the field keeps a second Sync from adding the same move
        // twice.
        anchoredPosition += now - written_;
        written_ = now;
    }
}

void RectTransform::Write(const UiRect& parent) {
    if (UiFind<Canvas>(gameObject())) return; // the canvas places itself
    // Between separate anchors the pivot picks the reference point: anchors 0 and 1 with pivot 0.5
    // measure from the parent's middle.
    Vec2 anchor = parent.min + Mul(parent.size(), Mix(anchorMin, anchorMax, pivot));
    Vec2 local = anchor + anchoredPosition;
    Vec3 current = transform().localPosition();
    if (!(current.xy() == local)) transform().SetLocalPosition({local, current.z});
    written_ = local;
    placed_ = true;
}

void RectTransform::Apply(const UiRect& parent) {
    Sync();
    Write(parent);
}

Vec2 RectTransform::GetAnchoredPosition() {
    Sync();
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    // No Sync first: the new value replaces any pending move.
    anchoredPosition = p;
    Write(parentRect());
}

void RectTransform::SetSizeDelta(Vec2 s) {
    Sync();
    sizeDelta = s;
    Write(parentRect());
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Sync();
    anchorMin = min;
    anchorMax = max;
    Write(parentRect());
}

void RectTransform::SetPivot(Vec2 p) {
    Sync();
    pivot = p;
    Write(parentRect());
}

void RectTransform::SetWidth(float width) {
    Sync();
    // In a parent 200 wide, anchors spanning 0.5 cover 100, so a width of 150 stores 50.
    sizeDelta.x = width - parentRect().width() * (anchorMax.x - anchorMin.x);
    Write(parentRect());
}

void RectTransform::SetHeight(float height) {
    Sync();
    sizeDelta.y = height - parentRect().height() * (anchorMax.y - anchorMin.y);
    Write(parentRect());
}

void RectTransform::SetScreenPosition(Vec2 screen) {
    Vec3 p = transform().position();
    transform().SetPosition({screen, p.z});
    Sync();
}

Vec2 RectTransform::screenPosition() const {
    return transform().position().xy();
}

} // namespace engine

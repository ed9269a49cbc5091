#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UiSystem.h"
#include "game/toolkit/UniScrs.h"
#include "game/toolkit/object_index_scr.h"

#include <algorithm>
#include <cmath>

namespace holdout {

using engine::Collider2D;
using engine::GameObject;
using engine::RaycastHit2D;
using engine::Vec2;

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// The first object at `pos`, in the order the point query gives its colliders, that `accept` takes.
template <class Accept> GameObject* FirstObjectAt(Vec2 pos, Accept accept) {
    for (Collider2D* collider : engine::Physics2D::OverlapPointAll(pos))
        if (accept(collider->gameObject())) return &collider->gameObject();
    return nullptr;
}

// The pointer in the camera's pixels: the input speaks window units, which a high-density
// screen makes smaller than the framebuffer's pixels.
Vec2 PointerInCameraPixels(const engine::InputSystem& input) {
    Vec2 pointer = input.mousePosition();
    Vec2 window = input.screenSize();
    engine::ScreenSize frame = engine::Graphics::screenSize();
    if (window.x > 0 && window.y > 0)
        pointer = {pointer.x * static_cast<float>(frame.width) / window.x,
                   pointer.y * static_cast<float>(frame.height) / window.y};
    return pointer;
}

bool PointerBelongsToInterface() {
    auto* ui = engine::World::Current().GetSystem<engine::UiSystem>();
    return ui && (ui->pointerOverUi() || ui->pressTakenByUi());
}

// The probe point just outside `box` on the side the signs of `pos` choose, at the box centre's
// height (or abscissa) along an axis whose component is 0.
Vec2 ProbePoint(const GameObject& object, const engine::BoxCollider2D* box, Vec2 pos) {
    const float r = object.transform().localRotation();
    Vec2 size = box ? box->size : Vec2{};
    Vec2 offset = box ? box->offset : Vec2{};
    Vec2 centre = offset.Rotated(r);
    Vec2 corners[] = {{offset.x - size.x / 2, offset.y + size.y / 2},
                      {offset.x + size.x / 2, offset.y + size.y / 2},
                      {offset.x - size.x / 2, offset.y - size.y / 2},
                      {offset.x + size.x / 2, offset.y - size.y / 2}};
    Vec2 lo = corners[0].Rotated(r), hi = lo;
    for (Vec2 corner : corners) {
        Vec2 c = corner.Rotated(r);
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    auto along = [](float p, float step, float min, float max, float mid) {
        if (step > 0) return p + max + step;
        if (step < 0) return p + min + step;
        return p + mid;
    };
    Vec2 p = UniScrs::PositionXY(object);
    return {along(p.x, pos.x, lo.x, hi.x, centre.x), along(p.y, pos.y, lo.y, hi.y, centre.y)};
}

} // namespace

Vec2 UniScrs::MouseXY() {
    engine::World& world = engine::World::Current();
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::WarningOnce("mousexy-no-camera",
                                 "no main camera: the pointer's world point reads (0, 0)");
        return {};
    }
    Vec2 pointer = PointerInCameraPixels(world.RequireSystem<engine::InputSystem>());
    engine::Ray ray = camera->ScreenPointToRay({pointer.x, pointer.y, 0});
    // The camera looks at the play plane z = 0 in perspective, so the ray's own origin lies near
    // the camera; the point under the pointer is where the ray crosses that plane.
    if (std::abs(ray.direction.z) > 1e-6f) {
        float t = -ray.origin.z / ray.direction.z;
        if (t >= 0) return V3ToV2(ray.GetPoint(t));
    }
    return V3ToV2(ray.origin);
}

RaycastHit2D UniScrs::MouseRaycast2D() {
    if (PointerBelongsToInterface()) return {};
    return engine::Physics2D::Raycast(MouseXY(), {0, 0}, 0);
}

Collider2D* UniScrs::MouseCollider2D() {
    return MouseRaycast2D().collider.get();
}

RaycastHit2D UniScrs::BoxCastNotObject(const GameObject* ignoreObject, Vec2 origin, Vec2 size, float angle,
                                       Vec2 direction, float distance) {
    for (const RaycastHit2D& hit : engine::Physics2D::BoxCastAll(origin, size, angle, direction, distance))
        if (&hit.collider->gameObject() != ignoreObject) return hit;
    return {};
}

Vec2 UniScrs::ObjectMakeDeltaMouse(const GameObject& obj) {
    return MouseXY() - PositionXY(obj);
}

void UniScrs::ObjectMoveToMouse(GameObject& obj, Vec2 delta_mouse, float koef) {
    auto* body = obj.GetComponent<engine::Rigidbody2D>();
    if (!body) {
        engine::Log::WarningOnce("move-to-mouse-" + obj.name(),
                                 "ObjectMoveToMouse: '" + obj.name() + "' has no Rigidbody2D to move");
        return;
    }
    body->velocity = (MouseXY() - PositionXY(obj) - delta_mouse) * koef;
}

GameObject* UniScrs::GetObjectByPointS(Vec2 pos) {
    return FirstObjectAt(pos, [](const GameObject&) { return true; });
}

GameObject* UniScrs::GetObjectByPointS(Vec2 pos, const std::vector<std::string>& tags_except) {
    return FirstObjectAt(pos, [&](const GameObject& o) { return !Contains(tags_except, o.tag()); });
}

GameObject* UniScrs::GetObjectByPointS(Vec2 pos, const std::vector<std::string>& tags_except,
                                       const GameObject& this_object_for_index) {
    const auto* own = this_object_for_index.GetComponent<object_index_scr>();
    if (!own)
        engine::Log::WarningOnce("point-family-" + this_object_for_index.name(),
                                 "GetObjectByPointS: '" + this_object_for_index.name() +
                                     "' has no object_index_scr; no family is skipped");
    return FirstObjectAt(pos, [&](const GameObject& o) {
        if (Contains(tags_except, o.tag())) return false;
        const auto* other = o.GetComponent<object_index_scr>();
        return !own || !other || other->index != own->index;
    });
}

GameObject* UniScrs::GetObjectByPointTag(Vec2 pos, const std::vector<std::string>& tags_need) {
    return FirstObjectAt(
        pos, [&](const GameObject& o) { return tags_need.empty() || Contains(tags_need, o.tag()); });
}

GameObject* UniScrs::GetObjectByPoint(const GameObject& this_object, Vec2 pos) {
    return GetObjectByPoint(this_object, pos, {});
}

GameObject* UniScrs::GetObjectByPoint(const GameObject& this_object, Vec2 pos,
                                      const std::vector<std::string>& names_except) {
    // Without a box the probe starts from the object's own position.
    Vec2 probe = ProbePoint(this_object, this_object.GetComponent<engine::BoxCollider2D>(), pos);
    return FirstObjectAt(probe, [&](const GameObject& o) {
        if (&o == &this_object) return false;
        // A list leaves an object out only when every entry is its name: the toolkit's rule of old,
        // kept because the callers' one-name lists depend on nothing more.
        return names_except.empty() || std::any_of(names_except.begin(), names_except.end(),
                                                   [&](const std::string& name) { return name != o.name(); });
    });
}

} // namespace holdout

/*
 * Converts points between world, viewport and screen space and builds picking rays from them. The
 * viewport pair works out the perspective itself from the field of view, aspect() and the
 * transform, and doesn't go through projectionMatrix(), so a change to the projection has to be
 * made in both places. The screen functions scale by the pixel size and hand over to that pair,
 * and rays are built from two viewport conversions.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"

#include <cmath>

namespace engine {

HOLDOUT_REFLECT(Camera) {
    type.Field("fieldOfView", &Camera::fieldOfView);
    // The reflected name "aspect" sets fixedAspect, so 0 there still means following the screen.
    type.Field("aspect", &Camera::fixedAspect);
    type.Field("nearClipPlane", &Camera::nearClipPlane);
    type.Field("farClipPlane", &Camera::farClipPlane);
    type.Field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::main() {
    World* w = World::TryCurrent();
    RenderSystem* rs = w ? w->GetSystem<RenderSystem>() : nullptr;
    return rs ? rs->mainCamera() : nullptr;
}

void Camera::OnEnable() {
    if (!registered_) world().RequireSystem<RenderSystem>().Add(*this);
}

float Camera::aspect() const {
    return fixedAspect > 0 ? fixedAspect
                           : static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}
int Camera::pixelWidth() const {
    return Graphics::screenSize().width;
}
int Camera::pixelHeight() const {
    return Graphics::screenSize().height;
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // The object's scale is left out, so scaling it doesn't stretch the view.
    return (Mat4::Translation(t.position()) * Mat4::RotationZ(t.rotation())).Inverse();
}

Mat4 Camera::projectionMatrix() const {
    return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec4 eye = worldToCameraMatrix() * Vec4{world.x, world.y, world.z, 1};
    float depth = -eye.z;
    float halfH = std::tan(fieldOfView * kDegToRad * 0.5f);
    // A point level with the camera would divide by zero. The returned z keeps the true depth,
    // negative behind the camera, where x and y come out mirrored.
    float d = std::fabs(depth) > 1e-12f ? depth : 1e-12f;
    return {0.5f + 0.5f * eye.x / (d * halfH * aspect()), 0.5f + 0.5f * eye.y / (d * halfH), depth};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    float halfH = std::tan(fieldOfView * kDegToRad * 0.5f);
    float depth = viewport.z;
    // Undoes WorldToViewportPoint: with a 90 degree view and aspect 1, viewport x 0.75 at depth 4
    // gives (1.5 - 1) * 4 = 2.
    Vec4 eye{(viewport.x * 2 - 1) * depth * halfH * aspect(), (viewport.y * 2 - 1) * depth * halfH, -depth,
             1};
    const Transform& t = transform();
    Vec4 w = Mat4::Translation(t.position()) * Mat4::RotationZ(t.rotation()) * eye;
    return {w.x, w.y, w.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = WorldToViewportPoint(world);
    return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint({screen.x / pixelWidth(), screen.y / pixelHeight(), screen.z});
}

Ray Camera::ViewportPointToRay(Vec3 viewport) const {
    // The incoming z is ignored: the ray starts on the near plane and points through the same spot
    // one unit deeper.
    Vec3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    Vec3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1});
    Vec3 dir = farPoint - nearPoint;
    float len = dir.Length();
    return {nearPoint, len > 0 ? dir * (1 / len) : Vec3{0, 0, -1}};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    return ViewportPointToRay({screen.x / pixelWidth(), screen.y / pixelHeight(), 0});
}

} // namespace engine

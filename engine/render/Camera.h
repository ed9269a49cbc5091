#pragma once

#include "engine/core/Component.h"
#include "engine/render/Matrix4.h"
#include "engine/render/Ray.h"

namespace engine {

// A perspective camera at its object's position looking down -Z at the X-Y plane (turned by the
// object's Z rotation). Screen points are pixels from the lower-left corner; viewport points run
// from 0 to 1; the z of a screen or viewport point is the distance in front of the camera.
class Camera final : public Component {
public:
    float fieldOfView = 60; // vertical, degrees
    float fixedAspect = 0;  // width / height; 0 follows the screen
    float nearClipPlane = 0.3f;
    float farClipPlane = 10000;
    Color backgroundColor{0.09f, 0.10f, 0.12f, 1};

    // The first enabled camera tagged "MainCamera", else the first enabled camera; null if none.
    static Camera* main();

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;
    Mat4 viewProjection() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Ray ScreenPointToRay(Vec3 screen) const;
    Ray ViewportPointToRay(Vec3 viewport) const;

    void OnEnable() override;

private:
    friend class RenderSystem;
    bool registered_ = false;
};

} // namespace engine

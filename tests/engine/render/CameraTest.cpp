/*
 * Checks how Camera maps points between world, screen and viewport, casts rays, derives its aspect
 * and is chosen as the main one. The geometry makes expected values easy to work out: on a
 * 1280x720 screen, a camera kDistance in front of z = 0 shows that plane at one pixel per unit.
 * Each test declares its NullDeviceScope before its World, so the screen size is set before a
 * camera reads it and the device is removed after the world is gone.
 */
#include "engine/render/Camera.h"

#include "NullDeviceScope.h"
#include "engine/core/World.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {
// The distance at which a 60 degree camera shows 720 units from top to bottom.
const float kDistance = 360.0f / std::tan(30.0f * kDegToRad);

void ExpectNear(Vec3 a, Vec3 b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// One camera pose with a world point and its screen point, checked in both directions. The z of
// `screen` is the depth in front of the camera; the way back needs it, since a pixel covers a
// different point at each depth.
struct Case {
    const char* what;
    Vec3 cameraPosition;
    float cameraRotation;
    Vec3 world;
    Vec3 screen;
};

// In the nearer layer the depth is halved, so 50 units cover 100 pixels: 640 + 100 = 740. With the
// camera turned by 90 degrees, world up points to the right of the screen, so (0, 100) also lands
// at x = 740.
const Case kCases[] = {
    {"origin at the centre", {0, 0, kDistance}, 0, {0, 0, 0}, {640, 360, kDistance}},
    {"top-right corner of the view", {0, 0, kDistance}, 0, {640, 360, 0}, {1280, 720, kDistance}},
    {"bottom-left corner", {0, 0, kDistance}, 0, {-640, -360, 0}, {0, 0, kDistance}},
    {"a point inside", {0, 0, kDistance}, 0, {100, 50, 0}, {740, 410, kDistance}},
    {"camera moved right", {300, -20, kDistance}, 0, {300, -20, 0}, {640, 360, kDistance}},
    {"nearer layer looks bigger", {0, 0, kDistance}, 0, {50, 0, kDistance / 2}, {740, 360, kDistance / 2}},
    {"camera turned a quarter", {0, 0, kDistance}, 90, {0, 100, 0}, {740, 360, kDistance}},
};
} // namespace

TEST(Camera, ConvertsBetweenWorldScreenAndViewport) {
    NullDeviceScope scope;
    World world;
    GameObject* o = world.CreateObject("Main Camera");
    Camera* cam = o->AddComponent<Camera>();
    for (const Case& c : kCases) {
        o->transform().SetPosition(c.cameraPosition);
        o->transform().SetRotation(c.cameraRotation);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 0.02f, c.what);
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, 0.02f, c.what);
        Vec3 viewport{c.screen.x / 1280, c.screen.y / 720, c.screen.z};
        ExpectNear(cam->WorldToViewportPoint(c.world), viewport, 1e-4f, c.what);
        ExpectNear(cam->ViewportToWorldPoint(viewport), c.world, 0.02f, c.what);
    }
}

TEST(Camera, RayThroughAScreenPointHitsThatPointOfThePlayLayer) {
    NullDeviceScope scope;
    World world;
    GameObject* o = world.CreateObject("Main Camera");
    o->transform().SetPosition({10, 20, kDistance});
    Camera* cam = o->AddComponent<Camera>();
    Ray centre = cam->ScreenPointToRay({640, 360, 0});
    ExpectNear(centre.direction, {0, 0, -1}, 1e-5f, "straight ahead");
    Ray corner = cam->ScreenPointToRay({1280, 720, 0});
    float t = -corner.origin.z / corner.direction.z; // where it meets z = 0
    // On z = 0 the corner lies 640 right of and 360 above the camera's (10, 20), hence (650, 380).
    ExpectNear(corner.GetPoint(t), {650, 380, 0}, 0.05f, "the corner's world point");
}

TEST(Camera, ViewWidthAtThePlayLayerFollowsFieldOfViewAndAspect) {
    NullDeviceScope scope;
    World world;
    GameObject* o = world.CreateObject("Main Camera");
    o->transform().SetPosition({0, 0, kDistance});
    Camera* cam = o->AddComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->aspect(), 1280.0f / 720.0f);
    float height = std::fabs(2 * kDistance * std::tan(cam->fieldOfView * 0.5f * kDegToRad));
    // The height is 720 units, and 720 * 16 / 9 = 1280.
    EXPECT_NEAR(height * cam->aspect(), 1280, 0.01);
    Graphics::SetScreenSize({1920, 1080}); // same shape, more pixels: the same view
    EXPECT_NEAR(cam->WorldToScreenPoint({640, 0, 0}).x, 1920, 0.05);
    cam->fixedAspect = 1;
    EXPECT_FLOAT_EQ(cam->aspect(), 1);
}

TEST(Camera, MainIsTheEnabledCameraTaggedMainCameraElseTheFirst) {
    NullDeviceScope scope;
    World world;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = world.CreateObject("Side")->AddComponent<Camera>();
    world.Frame(0.016f);
    EXPECT_EQ(Camera::main(), first);
    GameObject* mainObject = world.CreateObject("Main Camera");
    mainObject->SetTag("MainCamera");
    Camera* tagged = mainObject->AddComponent<Camera>();
    world.Frame(0.016f);
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    world.Frame(0.016f);
    EXPECT_EQ(Camera::main(), first);
    // Destruction is carried out at the end of a frame, so one must run before main() can be null.
    // The tagged camera still exists then, but a disabled camera does not count.
    world.Destroy(&first->gameObject());
    world.Frame(0.016f);
    EXPECT_EQ(Camera::main(), nullptr);
}

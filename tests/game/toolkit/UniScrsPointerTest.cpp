/*
 * Covers picking with the pointer and finding objects by box cast, by point and by a probe beside
 * an object. The fixture replaces the real pointer with a scripted backend and sets up a main
 * camera at a distance where one world unit is one pixel, so expected points can be worked out by
 * hand. Pointer state is read during a frame, so a cursor or button change needs a world.Frame()
 * before the UniScrs calls see it; PointAt() does both. The object lookups need no pointer and
 * only use the boxes that Box() places.
 */
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/toolkit/UniScrs.h"
#include "game/toolkit/object_index_scr.h"

#include <cmath>
#include <gtest/gtest.h>

namespace holdout {
namespace {

using engine::GameObject;
using engine::Vec2;

// The distance at which a 60 degree camera shows 720 units from top to bottom: one unit a pixel.
const float kDistance = 360.0f / std::tan(30.0f * engine::kDegToRad);

// A 1280x720 window looking at the world's origin through a main camera, with scripted input.
class Picking : public ::testing::Test {
protected:
    void SetUp() override {
        // This is the size in rendered pixels. The backend keeps its own window size, and the two
        // may differ, as on a display with several pixels per window unit.
        engine::Graphics::SetScreenSize({1280, 720});
        world.RequireSystem<engine::InputSystem>().SetBackend(backend);
        GameObject* cam = world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        // The distance is 360 / tan(30 degrees), about 623.5, so half the view's height covers 360
        // units in the plane z = 0.
        cam->transform().SetPosition({0, 0, kDistance});
        cam->AddComponent<engine::Camera>();
    }

    // Puts the pointer over a world point (the camera at rest, one unit a pixel) for the next frame.
    void PointAt(Vec2 worldPoint) {
        // Window coordinates start at the top left with y pointing down, while the world's origin
        // is in the centre with y up. The world point (110, 45) becomes the cursor (750, 315) in a
        // 1280x720 window.
        Vec2 window = backend->WindowSize();
        backend->SetCursor({worldPoint.x + window.x / 2, window.y / 2 - worldPoint.y});
        world.Frame(1.f / 60);
    }
    // The box is centred on the given point, so a size of 40 reaches 20 to each side.
    GameObject* Box(const std::string& name, Vec2 at, Vec2 size, const std::string& tag = "Untagged") {
        GameObject* o = world.CreateObject(name);
        o->SetTag(tag);
        o->transform().SetPosition({at.x, at.y, 0});
        o->AddComponent<engine::BoxCollider2D>()->size = size;
        return o;
    }

    engine::World world;
    std::shared_ptr<engine::ScriptedInputBackend> backend = std::make_shared<engine::ScriptedInputBackend>();
};

// The allowance of 0.05 units absorbs float rounding on the way through the camera, and is far
// below one pixel.
void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.05f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.05f) << what;
}

TEST_F(Picking, ThePointersWorldPointFollowsTheCameraAndTheScreensPixelDensity) {
    struct Case {
        const char* what;
        Vec2 cursor;   // window coordinates, origin top-left
        Vec2 window;   // the input's window size
        Vec2 cameraAt; // camera position in the plane
        Vec2 expected; // world point
    };
    // Expected points are the cursor's offset from the centre plus the camera's position. In the
    // last case the window is half the size in each direction, so (370, 155) counts as (740, 310),
    // the same spot as in the second case.
    const Case cases[] = {
        {"centre of the view", {640, 360}, {1280, 720}, {0, 0}, {0, 0}},
        {"up and right of the centre", {740, 310}, {1280, 720}, {0, 0}, {100, 50}},
        {"camera moved", {640, 360}, {1280, 720}, {300, -20}, {300, -20}},
        {"lower-left corner", {0, 720}, {1280, 720}, {0, 0}, {-640, -360}},
        {"window units half the framebuffer's pixels", {370, 155}, {640, 360}, {0, 0}, {100, 50}},
    };
    GameObject* cam = world.Find("Main Camera");
    for (const Case& c : cases) {
        cam->transform().SetPosition({c.cameraAt.x, c.cameraAt.y, kDistance});
        backend->SetWindowSize(c.window);
        backend->SetCursor(c.cursor);
        // Without this frame MouseXY() would still work from the previous case's cursor.
        world.Frame(1.f / 60);
        ExpectNear(UniScrs::MouseXY(), c.expected, c.what);
    }
}

TEST_F(Picking, ThePointerPicksTheColliderUnderItButNotThroughTheInterface) {
    // Covers x from 80 to 120 and y from 30 to 70, so (110, 45) is inside and (300, 45) is not.
    GameObject* crate = Box("Crate", {100, 50}, {40, 40});
    PointAt({110, 45});
    EXPECT_EQ(UniScrs::MouseCollider2D(), crate->GetComponent<engine::BoxCollider2D>());
    engine::RaycastHit2D hit = UniScrs::MouseRaycast2D();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.distance, 0) << "a point query";
    ExpectNear(hit.point, {110, 45}, "hit where the pointer is");
    PointAt({300, 45});
    EXPECT_FALSE(UniScrs::MouseRaycast2D()) << "nothing under the pointer: an empty record";
    EXPECT_EQ(UniScrs::MouseCollider2D(), nullptr);

    // A panel of the interface over the crate: 200x100 at the screen's centre + (100, 50).
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    GameObject* panel = world.CreateObject("Panel", &canvas->transform());
    auto* rect = panel->AddComponent<engine::RectTransform>();
    // Placed 100 right of and 50 above the centre, the panel covers x from 0 to 200 and y from 0
    // to 100, which includes the pointer at (110, 45).
    rect->sizeDelta = {200, 100};
    rect->anchoredPosition = {100, 50};
    panel->AddComponent<engine::Image>();
    PointAt({110, 45});
    EXPECT_EQ(UniScrs::MouseCollider2D(), nullptr) << "the pointer is over the panel";

    // A press that began on the panel and is dragged off it still belongs to the interface.
    backend->SetMouseButton(0, true);
    // The press has to begin in a frame where the panel is still shown and under the pointer, or
    // it would not belong to the interface.
    PointAt({110, 45});
    // With the panel hidden nothing of the interface lies under the pointer any more, so only the
    // held press can keep the crate from being picked.
    panel->SetActive(false);
    PointAt({110, 45});
    EXPECT_EQ(UniScrs::MouseCollider2D(), nullptr) << "the press was taken by the interface";
    backend->SetMouseButton(0, false);
    // The first frame carries the release itself. The second is one without any press, and there
    // the crate can be picked again.
    PointAt({110, 45});
    PointAt({110, 45});
    EXPECT_EQ(UniScrs::MouseCollider2D(), crate->GetComponent<engine::BoxCollider2D>()) << "let go";
}

TEST_F(Picking, DraggingSetsTheBodysVelocityTowardsThePointerLessTheGrabOffset) {
    GameObject* crate = Box("Crate", {100, 50}, {40, 40});
    auto* body = crate->AddComponent<engine::Rigidbody2D>();
    // A kinematic body is not moved by gravity or contacts, so its velocity stays what the call
    // sets.
    body->bodyType = engine::RigidbodyType2D::Kinematic;
    PointAt({110, 40});
    // The offset is the pointer minus the object's position: (110 - 100, 40 - 50). Subtracting it
    // later keeps the grabbed spot under the pointer instead of pulling the object's centre there.
    Vec2 grab = UniScrs::ObjectMakeDeltaMouse(*crate);
    ExpectNear(grab, {10, -10}, "grab offset");
    PointAt({150, 20});
    UniScrs::ObjectMoveToMouse(*crate, grab, 2);
    // The last argument, 2, multiplies the remaining way. The pointer is (50, -30) from the crate,
    // less the grab offset (40, -20), so the velocity is (80, -40).
    ExpectNear(body->velocity, {(150 - 100 - 10) * 2.f, (20 - 50 + 10) * 2.f}, "velocity");
    GameObject* loose = Box("Loose", {0, 0}, {1, 1});
    UniScrs::ObjectMoveToMouse(*loose, {}, 1); // no body: reported, nothing moves
    EXPECT_EQ(loose->transform().position().x, 0);
}

TEST_F(Picking, BoxCastSkipsTheIgnoredObject) {
    GameObject* self = Box("Self", {0, 0}, {20, 20});
    // The cast starts inside Self, so without the exception it would hit that object first.
    EXPECT_FALSE(UniScrs::BoxCastNotObject(self, {0, 0}, {10, 10}, 0, {1, 0}, 100))
        << "its only hit is the ignored object";
    GameObject* wall = Box("Wall", {60, 0}, {10, 100});
    engine::RaycastHit2D hit = UniScrs::BoxCastNotObject(self, {0, 0}, {10, 10}, 0, {1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->gameObject(), wall);
    // The wall's near face is at x = 55 and the cast box's leading edge starts at x = 5, which
    // leaves 50 to travel. A reach of 40, used below, ends before it.
    EXPECT_NEAR(hit.distance, 50, 0.01f);
    EXPECT_EQ(&UniScrs::BoxCastNotObject(nullptr, {0, 0}, {10, 10}, 0, {1, 0}, 100).collider->gameObject(),
              self)
        << "nothing ignored: the nearest";
    EXPECT_FALSE(UniScrs::BoxCastNotObject(self, {0, 0}, {10, 10}, 0, {1, 0}, 40))
        << "the wall is out of reach";
}

TEST_F(Picking, ObjectsAtAPointByTagAndFamily) {
    GameObject* zombie = Box("Zombie", {0, 0}, {50, 50}, "Zombies");
    GameObject* barricade = Box("Barricade", {0, 0}, {50, 50}, "Items");
    // The index is the family: zombie and Kin share 7, the barricade has 3.
    zombie->AddComponent<object_index_scr>()->index = 7;
    barricade->AddComponent<object_index_scr>()->index = 3;
    // Only 10 units wide, so it is missing at (20, 20), where just the zombie and the barricade
    // overlap.
    GameObject* sameFamily = Box("Kin", {0, 0}, {10, 10}, "Heroes");
    sameFamily->AddComponent<object_index_scr>()->index = 7;
    using Tags = std::vector<std::string>;
    struct Case {
        const char* what;
        GameObject* got;
        GameObject* expected;
    };
    // The lookups run while this array is being filled, so they see only the three boxes above and
    // not the one created later.
    const Case cases[] = {
        {"nothing there", UniScrs::GetObjectByPointS({500, 500}), nullptr},
        {"first collider at the point", UniScrs::GetObjectByPointS({0, 0}), zombie},
        {"every tag present left out", UniScrs::GetObjectByPointS({0, 0}, Tags{"Zombies", "Items", "Heroes"}),
         nullptr},
        {"a tag left out", UniScrs::GetObjectByPointS({0, 0}, Tags{"Zombies"}), barricade},
        {"an empty exception list", UniScrs::GetObjectByPointS({0, 0}, Tags{}), zombie},
        {"the own family skipped", UniScrs::GetObjectByPointS({20, 20}, Tags{}, *sameFamily), barricade},
        {"family and tag", UniScrs::GetObjectByPointS({0, 0}, Tags{"Items"}, *sameFamily), nullptr},
        {"a tag needed", UniScrs::GetObjectByPointTag({0, 0}, Tags{"Items", "Spells"}), barricade},
        {"an empty need list is any object", UniScrs::GetObjectByPointTag({0, 0}, Tags{}),
         UniScrs::GetObjectByPointS({0, 0})},
        {"needed tag absent", UniScrs::GetObjectByPointTag({0, 0}, Tags{"Spells"}), nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;

    // Has no object_index_scr and keeps the default tag. The lookup returns the caller itself
    // here: unlike GetObjectByPoint, it skips by family and tag, not by identity.
    GameObject* stranger = Box("Stranger", {0, 0}, {10, 10});
    EXPECT_EQ(UniScrs::GetObjectByPointS({0, 0}, Tags{"Zombies", "Items", "Heroes"}, *stranger), stranger)
        << "without a family index only the tags filter";
}

TEST_F(Picking, TheProbeLooksJustOutsideTheOwnBoxAndNeverReturnsTheObjectItself) {
    GameObject* hero = Box("Hero", {0, 0}, {40, 20});
    // Moves the box up, so it spans x from -20 to 20 and y from 0 to 20 with its centre at (0,
    // 10). The probe works from this box and not from the object's position.
    hero->GetComponent<engine::BoxCollider2D>()->offset = {0, 10};
    EXPECT_EQ(UniScrs::GetObjectByPoint(*hero, {0, 0}), nullptr)
        << "the probe inside itself finds only itself";
    // Sits on the box's centre, which is where an offset of (0, 0) probes.
    GameObject* overlapping = Box("Overlapping", {0, 10}, {4, 4});
    EXPECT_EQ(UniScrs::GetObjectByPoint(*hero, {0, 0}), overlapping) << "at the box centre, itself skipped";

    GameObject* right = Box("Right", {37, 10}, {10, 4});   // from 12 beyond the right edge x = 20
    GameObject* below = Box("Below", {0, -10}, {4, 4});    // round 10 below the lower edge y = 0
    GameObject* corner = Box("Corner", {-25, 25}, {4, 4}); // left of x = -20, above y = 20
    EXPECT_EQ(UniScrs::GetObjectByPoint(*hero, {10, 0}), nullptr) << "(30, 10) is in the gap";
    // An offset other than 0 counts from the edge on its side, and 0 means the centre line. So
    // (15, 0) probes at x = 20 + 15 = 35, y = 10, within Right, which begins at x = 32.
    EXPECT_EQ(UniScrs::GetObjectByPoint(*hero, {15, 0}), right);
    EXPECT_EQ(UniScrs::GetObjectByPoint(*hero, {0, -10}), below);
    // Both parts are measured from an edge here: x = -20 - 5 and y = 20 + 5.
    EXPECT_EQ(UniScrs::GetObjectByPoint(*hero, {-5, 5}), corner);

    // Turned a quarter, the box spans x in [-20, 0] and y in [-20, 20]: its right edge is x = 0.
    hero->transform().SetRotation(90);
    // The turned box's centre is (-10, 0), so the offset (0, -10) probes at x = -10 and y = -20 -
    // 10 = -30.
    GameObject* turnedBelow = Box("TurnedBelow", {-10, -30}, {4, 4});
    EXPECT_EQ(UniScrs::GetObjectByPoint(*hero, {0, -10}), turnedBelow)
        << "turned: below the lower edge y = -20, under the turned centre";
    GameObject* turnedRight = Box("TurnedRight", {5, 0}, {4, 4});
    EXPECT_EQ(UniScrs::GetObjectByPoint(*hero, {5, 0}), turnedRight) << "at the turned centre's height";

    using Names = std::vector<std::string>;
    // Names work differently from the tag exceptions above, where one match is enough: an object
    // listed together with another name is still returned.
    EXPECT_EQ(UniScrs::GetObjectByPoint(*hero, {5, 0}, Names{"TurnedRight"}), nullptr) << "its own name";
    EXPECT_EQ(UniScrs::GetObjectByPoint(*hero, {5, 0}, Names{"TurnedRight", "Other"}), turnedRight)
        << "a list with any other name keeps it";
    EXPECT_EQ(UniScrs::GetObjectByPoint(*hero, {5, 0}, Names{}), turnedRight);
}

} // namespace
} // namespace holdout

/*
 * Checks how anchors, pivot, size and canvas scale turn into screen rectangles. SetUp puts a
 * canvas and a centred panel into the world; the tests add elements, change fields or the window,
 * run a frame where the layout has to take a change in, and compare with numbers worked out by
 * hand. Sizes and offsets are in canvas units for a reference window of 1280 x 720, and the canvas
 * scale turns them into screen pixels, with y upwards.
 */
#include "UiFixture.h"
#include "engine/ui/Canvas.h"

#include <cmath>

using engine::Canvas;
using engine::GameObject;
using engine::RectTransform;
using engine::UiRect;
using engine::Vec2;

namespace {

class Layout : public test::UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        canvasObject = world.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        panel = Element("Panel", canvasObject, {400, 200});
    }
    RectTransform* Element(const std::string& name, GameObject* parent, Vec2 size) {
        GameObject* o = world.CreateObject(name, &parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        return rt;
    }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr; // 400 x 200 in the middle of a 1280 x 720 window: x 440..840, y 260..460
};

void ExpectRect(const UiRect& actual, const UiRect& expected, const std::string& what) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3) << what;
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3) << what;
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3) << what;
}

TEST_F(Layout, AnchorsPivotAndSizePlaceTheElementInItsParent) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        UiRect screen;
    };
    // An element's size is the anchor span in the parent plus sizeDelta, and its pivot lies at the
    // anchor point plus the position. In the stretched case the span is the whole 400 x 200 panel;
    // less 20 and 40 that is 380 x 160 centred on (640, 360), so x runs from 450 to 830 and y from
    // 280 to 440.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{590, 335}, {690, 385}}},
        {"top-left corner, inset", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}, {{450, 400}, {550, 450}}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {{450, 280}, {830, 440}}},
        {"bottom-right corner, inset", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 50}, {{785, 265}, {835, 315}}},
        {"full width strip hanging from the middle",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 1},
         {0, 0},
         {0, 30},
         {{440, 330}, {840, 360}}},
        {"pivot at its top-right corner",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 1},
         {0, 0},
         {100, 100},
         {{540, 260}, {640, 360}}},
    };
    for (const Case& c : cases) {
        RectTransform* e = Element(c.what, &panel->gameObject(), {});
        e->anchorMin = c.anchorMin;
        e->anchorMax = c.anchorMax;
        e->pivot = c.pivot;
        e->anchoredPosition = c.position;
        e->sizeDelta = c.sizeDelta;
        Frame();
        ExpectRect(ScreenRect(*e), c.screen, c.what);
        // Removed again so that the next case has the panel to itself.
        world.Destroy(&e->gameObject());
        Frame();
    }
}

TEST_F(Layout, CanvasScalesTheReferenceResolutionToTheWindow) {
    struct Case {
        Vec2 window;
        float match;
        float scale;
    };
    // The two ratios are window width to 1280 and window height to 720. Match 0 takes the first, 1
    // the second, and 0.5 their geometric mean: at 1280 x 1440 the ratios are 1 and 2, which gives
    // about 1.41, where a plain average would give 1.5.
    const Case cases[] = {
        {{1280, 720}, 0.5f, 1},
        {{2560, 1440}, 0.5f, 2},
        {{1280, 1440}, 0, 1},
        {{1280, 1440}, 1, 2},
        {{1280, 1440}, 0.5f, std::sqrt(2.f)},
        {{640, 720}, 0, 0.5f},
    };
    for (const Case& c : cases) {
        backend->SetWindowSize(c.window);
        canvas->matchWidthOrHeight = c.match;
        Frame();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4)
            << c.window.x << "x" << c.window.y << " match " << c.match;
        // The rectangle is in canvas units, so it shrinks as the scale grows: a 1280 x 1440 window
        // at scale 2 is 640 x 720 units.
        UiRect whole = canvas->rect();
        EXPECT_NEAR(whole.width() * c.scale, c.window.x, 1e-2) << "the canvas covers the window";
        EXPECT_NEAR(whole.height() * c.scale, c.window.y, 1e-2);
    }
}

TEST_F(Layout, CornerElementsFollowTheWindowCorner) {
    RectTransform* badge = Element("Badge", canvasObject, {100, 40});
    // With all three at (1, 1) the offset runs from the window's corner to the badge's own. At
    // scale 2 the 10 units are 20 pixels, so the right edge is at 2560 - 20 = 2540.
    badge->anchorMin = badge->anchorMax = badge->pivot = {1, 1};
    badge->anchoredPosition = {-10, -10};
    Frame();
    ExpectRect(ScreenRect(*badge), {{1170, 670}, {1270, 710}}, "1280x720");
    backend->SetWindowSize({2560, 1440});
    Frame();
    ExpectRect(ScreenRect(*badge), {{2340, 1340}, {2540, 1420}}, "2560x1440: twice as large, same corner");
}

TEST_F(Layout, ScreenAndCanvasPointsConvertBothWays) {
    backend->SetWindowSize({1920, 1080});
    Frame();
    EXPECT_EQ(canvas->ScreenToCanvas({960, 540}), (Vec2{0, 0}));
    // The scale is 1.5 and the canvas origin is the window centre: (1920 - 960, 0 - 540) / 1.5 =
    // (640, -360).
    EXPECT_EQ(canvas->ScreenToCanvas({1920, 0}), (Vec2{640, -360}));
    EXPECT_EQ(canvas->CanvasToScreen({-640, 360}), (Vec2{0, 1080}));
}

TEST_F(Layout, TransformScaleOfAParentAppliesToItsElements) {
    RectTransform* child = Element("Child", &panel->gameObject(), {100, 50});
    child->anchoredPosition = {50, 0};
    // Unscaled, the child covers 0 to 100 across and -25 to 25 up from the panel's pivot at (640,
    // 360); twice that is 0 to 200 and -50 to 50.
    panel->transform().SetLocalScale({2, 2, 1});
    Frame();
    ExpectRect(ScreenRect(*child), {{640, 310}, {840, 410}}, "doubled about the panel's pivot");
}

TEST_F(Layout, MovingTheTransformDirectlyIsKeptByTheLayout) {
    RectTransform* bar = Element("Bar", canvasObject, {100, 10});
    Frame();
    bar->SetScreenPosition({100, 650});
    Frame();
    // The second frame shows that a later layout pass does not undo the move either.
    Frame();
    EXPECT_EQ(bar->screenPosition(), (Vec2{100, 650})) << "a bar following a hero is not pulled back";
    EXPECT_EQ(bar->GetAnchoredPosition(), (Vec2{-540, 290}));

    // A bar made and moved within one frame is drawn where it was moved to.
    RectTransform* fresh = Element("Fresh", canvasObject, {100, 10});
    fresh->transform().SetPosition({300, 200, 0});
    ui->BuildDrawList(world);
    EXPECT_EQ(fresh->screenPosition(), (Vec2{300, 200}));

    // A window opened in the middle: the local position is set, then the anchored position.
    bar->transform().SetLocalPosition({0, 0, 0});
    bar->SetAnchoredPosition({0, 0});
    Frame();
    EXPECT_EQ(bar->screenPosition(), (Vec2{640, 360}));
}

TEST_F(Layout, WidthSetAlongStretchedAnchorsAdjustsTheSizeDelta) {
    RectTransform* fill = Element("Fill", &panel->gameObject(), {0, 20});
    fill->SetAnchors({0, 0.5f}, {1, 0.5f});
    EXPECT_FLOAT_EQ(fill->rect().width(), 400);
    // The anchors span the panel's 400, so a width of 150 is stored as 150 - 400 = -250.
    // Vertically the anchors coincide, so there the height is sizeDelta.y itself.
    fill->SetWidth(150);
    EXPECT_FLOAT_EQ(fill->rect().width(), 150);
    EXPECT_FLOAT_EQ(fill->sizeDelta.x, -250);
    fill->SetHeight(30);
    EXPECT_FLOAT_EQ(fill->rect().height(), 30);
}

} // namespace

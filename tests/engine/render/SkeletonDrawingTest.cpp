/*
 * Draws a skeleton between two sprites and reads the device's recorded draw calls to see that all
 * three end in one batch, sorted by order. The objects are created in the reverse of their drawing
 * order, so creation order cannot pass for sorting.
 */
#include "NullDeviceScope.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(SkeletonDrawing, SkeletonMeshesSortAndBatchWithSprites) {
    NullDeviceScope scope;
    World world;
    GameObject* cam = world.CreateObject("Main Camera");
    cam->transform().SetPosition({0, 0, 600});
    cam->AddComponent<Camera>();
    auto sprite = [&](float x, int order) {
        GameObject* o = world.CreateObject("Crate");
        o->transform().SetPosition({x, 0, 0});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = AssetRegistry::Get().LoadAs<Sprite>("Crate");
        r->sortingOrder = order;
    };
    sprite(-300, 10);
    GameObject* zombie = world.CreateObject("Zombie");
    zombie->transform().SetPosition({0, -100, 0});
    auto* anim = zombie->AddComponent<SkeletonAnimation>();
    anim->skeletonData = AssetRegistry::Get().LoadAs<SkeletonData>("Zombie");
    anim->sortingOrder = 5;
    anim->Initialize(false);
    sprite(300, 0);
    // The first frame rasterises the skeleton's pictures as it draws them, and a page that grows
    // for them is a new texture for what comes after; from the next frame on all share one.
    world.Frame(1.0f / 60);
    world.Frame(1.0f / 60);

    auto& calls = scope.device.drawCalls();
    ASSERT_EQ(calls.size(), 1u) << "the skeleton's pictures share the sprites' atlas page";
    const auto& v = calls[0].vertices;
    // Two sprites give 8 vertices; the skeleton must add more than 20, over five quads' worth.
    ASSERT_GT(v.size(), 8u + 20u);
    EXPECT_NEAR(v.front().x, 300 - 32, 0.01) << "order 0 first";
    EXPECT_NEAR(v.back().x, -300 - 32, 0.01) << "order 10 last";
    // Skips the first and the last four vertices, which belong to the two crates.
    for (size_t i = 4; i + 4 < v.size(); ++i) {
        EXPECT_NEAR(v[i].x, 0, 80) << "the skeleton between them, round its object";
        EXPECT_GT(v[i].y, -110);
    }
    // The next frame records its calls anew, so the list is fetched again below instead of through
    // calls or v.
    zombie->SetActive(false);
    world.Frame(1.0f / 60);
    EXPECT_EQ(scope.device.drawCalls().at(0).vertices.size(), 8u) << "an inactive skeleton is not drawn";
}

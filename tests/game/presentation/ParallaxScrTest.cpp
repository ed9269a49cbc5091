#include "game/presentation/ParallaxScr.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

struct SlideCase {
    float factor;
    float expectedX; // the layer's x after the camera has gone 200 to the right
};

// A layer starts where the scene puts it and then goes the factor's share of the camera's way,
// whatever it holds; its height and depth stay.
TEST(Parallax, ALayerFollowsTheCameraByItsShareOfTheWay) {
    for (SlideCase c : {SlideCase{0, 10}, SlideCase{0.5f, 110}, SlideCase{0.95f, 200}, SlideCase{1, 210}}) {
        SCOPED_TRACE(c.factor);
        engine::World world;
        engine::GameObject* camera = world.CreateObject("Main Camera");
        camera->transform().SetPosition({669, 0, 623});
        engine::GameObject* layer = world.CreateObject("Far");
        layer->transform().SetLocalPosition({10, -96, 0});
        layer->AddComponent<ParallaxScr>()->Factor = c.factor;
        world.Frame(1.0f / 60);
        EXPECT_EQ(layer->transform().localPosition().x, 10) << "laid out as seen from the camera's start";
        camera->transform().SetPosition({869, 0, 623});
        world.Frame(1.0f / 60);
        EXPECT_FLOAT_EQ(layer->transform().localPosition().x, c.expectedX);
        EXPECT_EQ(layer->transform().localPosition().y, -96);
    }
}

TEST(Parallax, WithoutACameraALayerStaysPut) {
    engine::World world;
    engine::GameObject* layer = world.CreateObject("Far");
    layer->transform().SetLocalPosition({10, -96, 0});
    layer->AddComponent<ParallaxScr>()->Factor = 0.5f;
    world.Frame(1.0f / 60);
    EXPECT_EQ(layer->transform().localPosition().x, 10);
}

} // namespace
} // namespace holdout

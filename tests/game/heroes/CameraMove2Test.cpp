#include "game/heroes/CameraMove2.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

// From x 0 the camera goes right 2 units a frame until it passes 2100, then left until it passes
// -130, and so on; y and z stay.
TEST(CameraMove2, PansBackAndForthBetweenItsBorders) {
    engine::World world;
    engine::GameObject* camera = world.CreateObject("Main Camera");
    camera->transform().SetPosition({0, 5, -10});
    camera->AddComponent<CameraMove2>();
    std::vector<float> turns;
    float previous = 0, step = 2;
    for (int f = 0; f < 4000; ++f) {
        world.Frame(1.0f / 30);
        engine::Vec3 at = camera->transform().position();
        ASSERT_EQ(at.y, 5);
        ASSERT_EQ(at.z, -10);
        float moved = at.x - previous;
        ASSERT_NEAR(std::fabs(moved), 2, 1e-3) << "frame " << f;
        if ((moved > 0) != (step > 0)) turns.push_back(previous);
        step = moved;
        previous = at.x;
    }
    ASSERT_GE(turns.size(), 3u);
    EXPECT_NEAR(turns[0], 2102, 1e-3);
    EXPECT_NEAR(turns[1], -132, 1e-2);
    EXPECT_NEAR(turns[2], 2102, 1e-2);
}

} // namespace
} // namespace holdout

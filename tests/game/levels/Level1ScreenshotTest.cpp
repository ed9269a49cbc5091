// Runs `holdout play` on the first level under a private Xvfb server and checks the picture a
// player gets: a dusk sky over the city, the road the heroes walk on, and player 1's stick.
#include "tests/support/PlayScreenshot.h"

#include <gtest/gtest.h>

namespace {

TEST(Level1Screenshot, ShowsTheSkyTheRoadAndTheFirstPlayersStick) {
    if (auto why = test::ScreenshotUnavailable()) GTEST_SKIP() << *why;
    std::string error;
    auto shot = test::TakeScreenshot(HOLDOUT_SOURCE_DIR "/assets", "Game_level1", 30, error);
    ASSERT_TRUE(shot) << error;
    ASSERT_EQ(shot->width, 1280);
    // The sky runs from night blue at the top to a warm glow over the roofs.
    test::Pixel high = shot->At(460, 40), low = shot->At(420, 200);
    EXPECT_GT(high.b, high.r + 20) << high.r << "," << high.g << "," << high.b;
    EXPECT_GT(low.r, low.b + 40) << low.r << "," << low.g << "," << low.b;
    // Low on the screen: grey asphalt.
    test::Pixel road = shot->At(330, 560);
    EXPECT_LT(std::abs(road.r - road.b), 24) << road.r << "," << road.g << "," << road.b;
    EXPECT_GT(road.r, 30);
    EXPECT_LT(road.r, 110);
    // Player 1's stick in the lower left corner: its light knob over the road.
    test::Pixel knob = shot->At(130, 580);
    EXPECT_GT(knob.r + knob.g + knob.b, 3 * 170) << knob.r << "," << knob.g << "," << knob.b;
}

} // namespace

// Draws the packaged menu under a private Xvfb server and checks that its main elements reach the
// screen at 1280x720 where a player looks for them.
#include "tests/support/PlayScreenshot.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuScreenshot, ThePlayButtonAndTheChosenPlayerCountShowOverTheNightSky) {
    if (auto why = test::ScreenshotUnavailable()) GTEST_SKIP() << *why;
    std::string error;
    auto shot = test::TakeScreenshot(HOLDOUT_SOURCE_DIR "/assets", "Main_level", 10, error);
    ASSERT_TRUE(shot) << error;
    ASSERT_EQ(shot->width, 1280);
    ASSERT_EQ(shot->height, 720);
    // Rows count from the top of the screen.
    test::Pixel play = shot->At(470, 298);
    EXPECT_GT(play.g, play.r + 40) << "the play button is green";
    EXPECT_GT(play.g, play.b + 40) << "the play button is green";
    test::Pixel chosen = shot->At(445, 468);
    EXPECT_GT(chosen.r, 180) << "the tab of one player is yellow";
    EXPECT_GT(chosen.g, 160) << "the tab of one player is yellow";
    EXPECT_LT(chosen.b, 60) << "the tab of one player is yellow";
    test::Pixel other = shot->At(555, 468);
    EXPECT_GT(other.b, 170) << "the other tabs are white";
    test::Pixel sky = shot->At(20, 20);
    EXPECT_LT(sky.r + sky.g + sky.b, 120) << "the night sky is dark";
}

} // namespace

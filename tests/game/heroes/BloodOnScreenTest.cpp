// Runs `holdout play` on the blood-floor fixture under a private Xvfb server and checks that the
// stains the drops left show in the window: the tiles are drawn in the world, not only painted.
#include "tests/support/PlayScreenshot.h"

#include <gtest/gtest.h>

namespace {

TEST(BloodOnScreen, LandedDropsLeaveRedStainsOnTheFloor) {
    if (auto why = test::ScreenshotUnavailable()) GTEST_SKIP() << *why;
    std::string error;
    auto shot = test::TakeScreenshot(HOLDOUT_SOURCE_DIR "/tests/fixtures", "BloodFloorLevel", 90, error);
    ASSERT_TRUE(shot) << error;
    // The drops have landed by now, so every red pixel is a stain on a tile; the floor lies in the
    // lower half of the picture (world y -200 to 0).
    int redAbove = 0, redBelow = 0;
    for (int y = 0; y < shot->height; ++y)
        for (int x = 0; x < shot->width; ++x) {
            test::Pixel p = shot->At(x, y);
            if (p.r > 90 && p.r > p.g + 50 && p.r > p.b + 50) ++(y < shot->height / 2 ? redAbove : redBelow);
        }
    EXPECT_GT(redBelow, 100);
    EXPECT_EQ(redAbove, 0);
}

} // namespace

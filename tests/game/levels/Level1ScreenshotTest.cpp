// Runs `holdout play` on the first level under a private Xvfb server and checks the picture a
// player gets: a dusk sky over the city, the road the heroes walk on, and player 1's keys.
#include "tests/support/PlayScreenshot.h"

#include <gtest/gtest.h>

namespace {

TEST(Level1Screenshot, ShowsTheSkyTheRoadAndTheFirstPlayersKeys) {
    if (auto why = test::ScreenshotUnavailable()) GTEST_SKIP() << *why;
    std::string error;
    auto shot = test::TakeScreenshot(HOLDOUT_SOURCE_DIR "/assets", "Game_level1", 30, error);
    ASSERT_TRUE(shot) << error;
    ASSERT_EQ(shot->width, 1280);
    // The sky runs from night blue at the top to a warm glow over the roofs.
    test::Pixel high = shot->At(460, 40), low = shot->At(420, 230);
    EXPECT_GT(high.b, high.r + 20) << high.r << "," << high.g << "," << high.b;
    EXPECT_GT(low.r, low.b + 40) << low.r << "," << low.g << "," << low.b;
    // Low on the screen: grey asphalt.
    test::Pixel road = shot->At(330, 560);
    EXPECT_LT(std::abs(road.r - road.b), 24) << road.r << "," << road.g << "," << road.b;
    EXPECT_GT(road.r, 30);
    EXPECT_LT(road.r, 110);
    // Played with keys, player 1's key caps up on the left over the wall, and no stick on the road.
    test::Pixel key = shot->At(130, 258);
    EXPECT_GT(key.r + key.g + key.b, 3 * 200) << key.r << "," << key.g << "," << key.b;
    test::Pixel corner = shot->At(130, 580);
    EXPECT_LT(corner.r + corner.g + corner.b, 3 * 120) << corner.r << "," << corner.g << "," << corner.b;
}

} // namespace

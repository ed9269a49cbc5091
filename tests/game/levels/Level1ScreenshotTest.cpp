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
    test::Pixel high = shot->At(460, 40), low = shot->At(420, 200);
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

// The pause window over a four-player game: its veil darkens everything beneath it, the street
// and every part of the interface alike (the hammer, each player's keys, the shops, the purses).
TEST(Level1Screenshot, ThePauseWindowsVeilCoversTheWholeInterfaceOfAFourPlayerGame) {
    if (auto why = test::ScreenshotUnavailable()) GTEST_SKIP() << *why;
    std::string error;
    const std::string four = "--players 4";
    auto open = test::TakeScreenshot(HOLDOUT_SOURCE_DIR "/assets", "Game_level1", 30, error, four);
    ASSERT_TRUE(open) << error;
    auto paused = test::TakeScreenshot(HOLDOUT_SOURCE_DIR "/tests/fixtures/levels", "Paused_Game_level1", 30,
                                       error, four);
    ASSERT_TRUE(paused) << error;
    struct Spot {
        const char* what;
        int x, y;
    };
    for (Spot s : {Spot{"the hammer", 1210, 270}, Spot{"player 1's keys", 130, 258},
                   Spot{"player 2's keys", 1090, 258}, Spot{"player 3's keys", 330, 258},
                   Spot{"player 4's keys", 890, 258}, Spot{"player 1's shop", 70, 130},
                   Spot{"player 2's purse", 1037, 33}, Spot{"the street", 300, 640}}) {
        const test::Pixel a = open->At(s.x, s.y), b = paused->At(s.x, s.y);
        const int before = a.r + a.g + a.b, after = b.r + b.g + b.b;
        EXPECT_GT(before, 60) << s.what << " shows in the open level";
        EXPECT_LT(after, before * 6 / 10 + 12) << s.what << ": " << before << " then " << after;
    }
}

} // namespace

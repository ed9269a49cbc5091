// Runs `holdout play` on the fixture scene under a private Xvfb server with Mesa's software
// renderer and checks a few pixels of the screenshot it writes.
#include "tests/support/PlayScreenshot.h"

#include <gtest/gtest.h>

namespace {

using test::Pixel;
using test::Screenshot;

TEST(Screenshot, FixtureSceneUnderXvfbShowsItsSpritesInSortingOrder) {
    if (auto why = test::ScreenshotUnavailable()) GTEST_SKIP() << *why;
    std::string error;
    auto shot = test::TakeScreenshot(HOLDOUT_SOURCE_DIR "/tests/fixtures/render", "RenderFixture", 10, error);
    ASSERT_TRUE(shot) << error;
    const Screenshot& img = *shot;
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);
    auto near = [](Pixel p, int r, int g, int b) { return Screenshot::Near(p, r, g, b); };
    // The camera's background where nothing is drawn.
    Pixel sky = img.At(1200, 40);
    EXPECT_TRUE(near(sky, 0x3a, 0x6e, 0xa5)) << sky.r << "," << sky.g << "," << sky.b;
    // The front crate's panel at its centre, world (200, -100): screen (840, 260) from the bottom.
    Pixel panel = img.At(840, 460);
    EXPECT_TRUE(near(panel, 0xb0, 0x7a, 0x42)) << panel.r << "," << panel.g << "," << panel.b;
    // Its frame, where the crate behind it would show its light panel if the order were wrong.
    Pixel frame = img.At(868, 460);
    EXPECT_TRUE(near(frame, 0x6b, 0x44, 0x23)) << frame.r << "," << frame.g << "," << frame.b;
    // The hero's blue shirt, world (-200, -110).
    Pixel shirt = img.At(440, 470);
    EXPECT_GT(shirt.b, shirt.r + 60) << shirt.r << "," << shirt.g << "," << shirt.b;
    // The world text "Wave 1 / Волна 1" above the scene: white glyphs, the number in its tag colour.
    int white = 0, gold = 0;
    for (int y = 85; y < 135; ++y)
        for (int x = 470; x < 810; ++x) {
            Pixel p = img.At(x, y);
            if (p.r > 235 && p.g > 235 && p.b > 235) ++white;
            if (near(p, 0xff, 0xd2, 0x7a)) ++gold;
        }
    EXPECT_GT(white, 300);
    EXPECT_GT(gold, 20);
    // The interface over the world: the money panel, black at 63% over the sky, and its label.
    Pixel panel2 = img.At(260, 70);
    EXPECT_TRUE(near(panel2, 22, 41, 62)) << panel2.r << "," << panel2.g << "," << panel2.b;
    int yellow = 0;
    for (int y = 30; y < 70; ++y)
        for (int x = 130; x < 200; ++x)
            if (near(img.At(x, y), 255, 255, 0)) ++yellow;
    EXPECT_GT(yellow, 50) << "the coloured amount of the label";
    // The ground strip below the figures.
    Pixel ground = img.At(20, 640);
    EXPECT_GT(ground.r, ground.b) << "earth is warmer than the sky";
}

} // namespace

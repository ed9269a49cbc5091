// Runs `holdout play` on the animated fixture scene under a private Xvfb server with Mesa's
// software renderer and looks for each figure's pixels in the screenshot it writes.
#include "tests/support/PlayScreenshot.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using test::Pixel;
using test::Screenshot;

// Pixels of the column [x - 50, x + 50) between rows `top` and `bottom` that pass `test`.
int Count(const Screenshot& img, int x, int top, int bottom, const std::function<bool(Pixel)>& test) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int px = x - 50; px < x + 50; ++px)
            if (test(img.At(px, y))) ++n;
    return n;
}

TEST(AnimatedHeroesScreenshot, EveryHeroLookAndZombieSkinIsDrawn) {
    if (auto why = test::ScreenshotUnavailable()) GTEST_SKIP() << *why;
    std::string error;
    auto shot = test::TakeScreenshot(HOLDOUT_SOURCE_DIR "/tests/fixtures", "AnimatedHeroes", 30, error);
    ASSERT_TRUE(shot) << error;
    const Screenshot& img = *shot;
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);

    // One world unit is one pixel: x = 640 + world x; the figures stand on world y -160 (row
    // 520) and reach up about 150 rows.
    const int top = 360, bottom = 530;
    auto figure = [](Pixel p) { // far from the camera's background #3a6ea5
        return std::abs(p.r - 0x3a) + std::abs(p.g - 0x6e) + std::abs(p.b - 0xa5) > 90;
    };
    EXPECT_LT(Count(img, 640, 40, 300, figure), 50) << "the sky above the figures is empty";
    struct Figure {
        const char* name;
        int x;
    };
    for (Figure f :
         {Figure{"Hero1Obj", 80}, Figure{"Hero2Obj", 210}, Figure{"Hero3Obj", 340}, Figure{"Hero4Obj", 510},
          Figure{"Zombie1", 770}, Figure{"Zombie2", 900}, Figure{"Zombie3", 1030}, Figure{"Zombie4", 1160}})
        EXPECT_GT(Count(img, f.x, top, bottom, figure), 600) << f.name;

    // Each hero look has its own colour of shirt.
    auto red = [](Pixel p) { return p.r > 160 && p.g < 90 && p.b < 90; };
    auto green = [](Pixel p) { return p.g > 120 && p.r < 90 && p.b < 90; };
    auto yellow = [](Pixel p) { return p.r > 170 && p.g > 120 && p.b < 70; };
    EXPECT_GT(Count(img, 210, top, bottom, red), 150) << "Hero2's red";
    EXPECT_GT(Count(img, 340, top, bottom, green), 150) << "Hero3's green";
    EXPECT_GT(Count(img, 510, top, bottom, yellow), 150) << "Hero4's yellow";
    EXPECT_LT(Count(img, 80, top, bottom, red) + Count(img, 80, top, bottom, green), 20) << "Hero1 is blue";

    // The zombie skins differ: the rotten one's skin is green, the grey one's is not.
    auto greenSkin = [](Pixel p) { return p.g > p.r + 15 && p.g > p.b + 40; };
    EXPECT_GT(Count(img, 1030, top, bottom, greenSkin), 300) << "Zombie3, rotten";
    EXPECT_LT(Count(img, 900, top, bottom, greenSkin), 30) << "Zombie2, grey";
}

} // namespace

// Runs `holdout play` on the blood-floor fixture under a private Xvfb server and checks that the
// stains the drops left show in the window: the tiles are drawn in the world, not only painted.
#include "engine/platform/VirtualDisplay.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {
namespace fs = std::filesystem;

TEST(BloodOnScreen, LandedDropsLeaveRedStainsOnTheFloor) {
    if (!engine::VirtualDisplay::Available())
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb); the screenshot test needs it";
    engine::VirtualDisplay display;
    ASSERT_TRUE(display.Start()) << "Xvfb did not start";
    fs::path out = fs::temp_directory_path() / ("holdout-blood-" + std::to_string(getpid()) + ".png");
    fs::remove(out);
    std::string command =
        "DISPLAY=" + display.name() +
        " LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 HOLDOUT_DATA=" HOLDOUT_SOURCE_DIR
        "/assets " HOLDOUT_BINARY_DIR "/app/holdout play --data " HOLDOUT_SOURCE_DIR
        "/tests/fixtures --scene BloodFloorLevel --frames 90 --screenshot " +
        out.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int width = 0, height = 0, channels = 0;
    unsigned char* rgba = stbi_load(out.string().c_str(), &width, &height, &channels, 4);
    fs::remove(out);
    ASSERT_NE(rgba, nullptr);
    // The drops have landed by now, so every red pixel is a stain on a tile; the floor lies in the
    // lower half of the picture (world y -200 to 0).
    int redAbove = 0, redBelow = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = rgba + (static_cast<size_t>(y) * width + x) * 4;
            if (p[0] > 90 && p[0] > p[1] + 50 && p[0] > p[2] + 50) ++(y < height / 2 ? redAbove : redBelow);
        }
    stbi_image_free(rgba);
    EXPECT_GT(redBelow, 100);
    EXPECT_EQ(redAbove, 0);
}

} // namespace

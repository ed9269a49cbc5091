// Runs `holdout play` on the fixture scene under a private Xvfb server with Mesa's software
// renderer and checks a few pixels of the screenshot it writes.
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

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

Image Load(const std::string& file) {
    Image img;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &img.width, &img.height, &channels, 4);
    if (!data) return img;
    img.rgba.assign(data, data + static_cast<size_t>(img.width) * img.height * 4);
    stbi_image_free(data);
    return img;
}
} // namespace

TEST(Screenshot, FixtureSceneUnderXvfbShowsItsSpritesInSortingOrder) {
    if (!engine::VirtualDisplay::Available())
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb); the screenshot test needs it";
    engine::VirtualDisplay display;
    ASSERT_TRUE(display.Start()) << "Xvfb did not start";
    fs::path out = fs::temp_directory_path() / ("holdout-shot-" + std::to_string(getpid()) + ".png");
    fs::remove(out);
    // The GL driver keeps some allocations until the process ends; the sanitizer build would call
    // them leaks of ours, so leak checking is off for this one child.
    std::string command =
        "DISPLAY=" + display.name() +
        " LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 HOLDOUT_DATA=" HOLDOUT_SOURCE_DIR
        "/assets " HOLDOUT_BINARY_DIR "/app/holdout play --data " HOLDOUT_SOURCE_DIR
        "/tests/fixtures/render --scene RenderFixture --frames 10 --screenshot " +
        out.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    Image img = Load(out.string());
    fs::remove(out);
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);
    auto near = [](const unsigned char* p, int r, int g, int b) {
        return std::abs(p[0] - r) <= 6 && std::abs(p[1] - g) <= 6 && std::abs(p[2] - b) <= 6;
    };
    // The camera's background where nothing is drawn.
    const unsigned char* sky = img.At(1200, 40);
    EXPECT_TRUE(near(sky, 0x3a, 0x6e, 0xa5)) << int(sky[0]) << "," << int(sky[1]) << "," << int(sky[2]);
    // The front crate's panel at its centre, world (200, -100): screen (840, 260) from the bottom.
    const unsigned char* panel = img.At(840, 460);
    EXPECT_TRUE(near(panel, 0xb0, 0x7a, 0x42))
        << int(panel[0]) << "," << int(panel[1]) << "," << int(panel[2]);
    // Its frame, where the crate behind it would show its light panel if the order were wrong.
    const unsigned char* frame = img.At(868, 460);
    EXPECT_TRUE(near(frame, 0x6b, 0x44, 0x23))
        << int(frame[0]) << "," << int(frame[1]) << "," << int(frame[2]);
    // The hero's blue shirt, world (-200, -110).
    const unsigned char* shirt = img.At(440, 470);
    EXPECT_GT(shirt[2], shirt[0] + 60) << int(shirt[0]) << "," << int(shirt[1]) << "," << int(shirt[2]);
    // The world text "Wave 1 / Волна 1" above the scene: white glyphs, the number in its tag colour.
    int white = 0, gold = 0;
    for (int y = 85; y < 135; ++y)
        for (int x = 470; x < 810; ++x) {
            const unsigned char* p = img.At(x, y);
            if (p[0] > 235 && p[1] > 235 && p[2] > 235) ++white;
            if (near(p, 0xff, 0xd2, 0x7a)) ++gold;
        }
    EXPECT_GT(white, 300);
    EXPECT_GT(gold, 20);
    // The interface over the world: the money panel, black at 63% over the sky, and its label.
    const unsigned char* panel2 = img.At(260, 70);
    EXPECT_TRUE(near(panel2, 22, 41, 62)) << int(panel2[0]) << "," << int(panel2[1]) << "," << int(panel2[2]);
    int yellow = 0;
    for (int y = 30; y < 70; ++y)
        for (int x = 130; x < 200; ++x)
            if (near(img.At(x, y), 255, 255, 0)) ++yellow;
    EXPECT_GT(yellow, 50) << "the coloured amount of the label";
    // The ground strip below the figures.
    const unsigned char* ground = img.At(20, 640);
    EXPECT_GT(ground[0], ground[2]) << "earth is warmer than the sky";
}

// Runs `holdout play` on the animated fixture scene under a private Xvfb server with Mesa's
// software renderer and looks for each figure's pixels in the screenshot it writes.
#include "engine/platform/VirtualDisplay.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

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

struct Pixel {
    int r, g, b;
};

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    Pixel At(int x, int y) const {
        const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Pixels of the column [x - 50, x + 50) between rows `top` and `bottom` that pass `test`.
    int Count(int x, int top, int bottom, const std::function<bool(Pixel)>& test) const {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int px = x - 50; px < x + 50; ++px)
                if (test(At(px, y))) ++n;
        return n;
    }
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

TEST(AnimatedHeroesScreenshot, EveryHeroLookAndZombieSkinIsDrawn) {
    if (!engine::VirtualDisplay::Available())
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb); the screenshot test needs it";
    engine::VirtualDisplay display;
    ASSERT_TRUE(display.Start()) << "Xvfb did not start";
    fs::path out = fs::temp_directory_path() / ("holdout-figures-" + std::to_string(getpid()) + ".png");
    fs::remove(out);
    // The GL driver keeps some allocations until the process ends; the sanitizer build would call
    // them leaks of ours, so leak checking is off for this one child.
    std::string command =
        "DISPLAY=" + display.name() +
        " LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 HOLDOUT_DATA=" HOLDOUT_SOURCE_DIR
        "/assets " HOLDOUT_BINARY_DIR "/app/holdout play --data " HOLDOUT_SOURCE_DIR
        "/tests/fixtures --scene AnimatedHeroes --frames 30 --screenshot " +
        out.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    Image img = Load(out.string());
    fs::remove(out);
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);

    // One world unit is one pixel: x = 640 + world x; the figures stand on world y -160 (row
    // 520) and reach up about 150 rows.
    const int top = 360, bottom = 530;
    auto figure = [](Pixel p) { // far from the camera's background #3a6ea5
        return std::abs(p.r - 0x3a) + std::abs(p.g - 0x6e) + std::abs(p.b - 0xa5) > 90;
    };
    EXPECT_LT(img.Count(640, 40, 300, figure), 50) << "the sky above the figures is empty";
    struct Figure {
        const char* name;
        int x;
    };
    for (Figure f :
         {Figure{"Hero1Obj", 80}, Figure{"Hero2Obj", 210}, Figure{"Hero3Obj", 340}, Figure{"Hero4Obj", 510},
          Figure{"Zombie1", 770}, Figure{"Zombie2", 900}, Figure{"Zombie3", 1030}, Figure{"Zombie4", 1160}})
        EXPECT_GT(img.Count(f.x, top, bottom, figure), 600) << f.name;

    // Each hero look has its own colour of shirt.
    auto red = [](Pixel p) { return p.r > 160 && p.g < 90 && p.b < 90; };
    auto green = [](Pixel p) { return p.g > 120 && p.r < 90 && p.b < 90; };
    auto yellow = [](Pixel p) { return p.r > 170 && p.g > 120 && p.b < 70; };
    EXPECT_GT(img.Count(210, top, bottom, red), 150) << "Hero2's red";
    EXPECT_GT(img.Count(340, top, bottom, green), 150) << "Hero3's green";
    EXPECT_GT(img.Count(510, top, bottom, yellow), 150) << "Hero4's yellow";
    EXPECT_LT(img.Count(80, top, bottom, red) + img.Count(80, top, bottom, green), 20) << "Hero1 is blue";

    // The zombie skins differ: the rotten one's skin is green, the grey one's is not.
    auto greenSkin = [](Pixel p) { return p.g > p.r + 15 && p.g > p.b + 40; };
    EXPECT_GT(img.Count(1030, top, bottom, greenSkin), 300) << "Zombie3, rotten";
    EXPECT_LT(img.Count(900, top, bottom, greenSkin), 30) << "Zombie2, grey";
}

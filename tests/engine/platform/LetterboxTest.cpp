#include "engine/platform/Letterbox.h"

#include <gtest/gtest.h>

namespace {

TEST(Letterbox, KeepsThePicturesProportionsCentredWithBars) {
    struct Case {
        int width, height;
        engine::PictureArea area;
    };
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720}},    // the picture's own shape: no bars
        {1920, 1080, {0, 0, 1920, 1080}},  // larger, same shape
        {1600, 720, {160, 0, 1280, 720}},  // wider: bars left and right
        {1280, 1024, {0, 152, 1280, 720}}, // taller: bars above and below
        {0, 0, {0, 0, 0, 0}},              // a minimised window
    };
    for (const Case& c : cases) {
        engine::PictureArea a = engine::Letterbox(c.width, c.height, 16.0f / 9.0f);
        EXPECT_EQ(a.left, c.area.left) << c.width << "x" << c.height;
        EXPECT_EQ(a.top, c.area.top) << c.width << "x" << c.height;
        EXPECT_EQ(a.width, c.area.width) << c.width << "x" << c.height;
        EXPECT_EQ(a.height, c.area.height) << c.width << "x" << c.height;
    }
    EXPECT_EQ(engine::Letterbox(1280, 1025, 16.0f / 9.0f).bottom(1025), 153);
}

} // namespace

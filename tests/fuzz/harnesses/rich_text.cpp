// Label text with colour tags, read and laid out: the first byte picks the size and whether it
// wraps, the rest is the text.
#include "engine/render/Font.h"
#include "engine/render/GlyphLayout.h"
#include "engine/render/RichText.h"
#include "tests/fuzz/FuzzHarness.h"

#include <string>

HOLDOUT_FUZZ_HARNESS(rich_text) {
    if (input.empty()) return;
    const auto control = static_cast<unsigned char>(input.front());
    std::string text(input.substr(1));
    engine::RichText::Parse(text, engine::Color::White());
    engine::TextStyle style;
    style.size = 4.0f + static_cast<float>(control & 63);
    style.wrap = (control & 64) != 0;
    style.alignment = (control & 128) != 0 ? engine::TextAlign::MiddleCenter : engine::TextAlign::UpperLeft;
    engine::GlyphLayout::Layout(engine::Font::Default(), text, {0, 0, 300, 120}, style);
}

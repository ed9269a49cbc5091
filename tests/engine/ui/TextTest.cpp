/*
 * Checks the two steps that turn marked-up text into positioned runs, without a world or a window.
 * RichText::Parse splits a string into coloured spans, and TextLayout::Lay breaks such spans into
 * lines inside a box and gives each run an origin. The fallback measurer makes a width a plain
 * multiple of the glyph count, so expected positions can be worked out by hand.
 */
#include "engine/render/RichText.h"
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::FallbackTextMeasurer;
using engine::RichText;
using engine::TextAlign;
using engine::TextLayout;
using engine::TextRun;
using engine::UiRect;

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kYellow{1, 1, 0, 1};

TEST(RichTextTags, ColourTagsSplitTheTextIntoSpans) {
    struct Case {
        const char* text;
        std::vector<TextRun> spans;
    };
    // Colours nest, and a closing tag goes back to the colour before it, so "d" is red again after
    // "c". What is no valid tag stays in the text: an unknown name, five hex digits, or a closing
    // tag with nothing open. Eight digits carry alpha, hex 80 being 128 of 255.
    const Case cases[] = {
        {"plain", {{"plain", kWhite}}},
        {"<color=yellow>Fury. </color>Heroes heal", {{"Fury. ", kYellow}, {"Heroes heal", kWhite}}},
        {"a<color=#FF0000>b<color=yellow>c</color>d</color>e",
         {{"a", kWhite}, {"b", kRed}, {"c", kYellow}, {"d", kRed}, {"e", kWhite}}},
        {"<color=#00FF0080>half</color>", {{"half", {0, 1, 0, 128.f / 255}}}},
        {"<color=RED>loud</color>", {{"loud", kRed}}},
        {"<color=nope>x</color>", {{"<color=nope>x</color>", kWhite}}},
        {"1 < 2 </color> <b>", {{"1 < 2 </color> <b>", kWhite}}},
        {"<color=red>unclosed", {{"unclosed", kRed}}},
        {"<color=#12345>x", {{"<color=#12345>x", kWhite}}},
    };
    for (const Case& c : cases) {
        std::vector<TextRun> spans = RichText::Parse(c.text, kWhite);
        ASSERT_EQ(spans.size(), c.spans.size()) << c.text;
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].text, c.spans[i].text) << c.text;
            EXPECT_EQ(spans[i].color, c.spans[i].color) << c.text << " span " << i;
        }
    }
}

// The fallback measurer: every glyph 0.55 em wide, lines 1.2 em apart. At size 20: 11 per glyph.
TEST(TextLayoutLines, WrapsBetweenWordsAndAlignsEachLine) {
    FallbackTextMeasurer m;
    UiRect box{{-60, -50}, {60, 50}}; // 120 wide: ten glyphs
    // All twelve glyphs would need 132 of the 120 there are, so "cc" moves down; the space at the
    // break is dropped and the nine glyphs left take 99.
    auto runs = TextLayout::Lay({{"aaaa bbbb cc", kWhite}}, 20, box, TextAlign::UpperLeft, true, m);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "aaaa bbbb");
    EXPECT_EQ(runs[1].text, "cc");
    EXPECT_FLOAT_EQ(runs[0].origin.x, -60);
    EXPECT_FLOAT_EQ(runs[1].origin.y, runs[0].origin.y - 24);
    EXPECT_GT(runs[0].origin.y, 50 - 24) << "the first line sits in the top line's height";
    EXPECT_LT(runs[0].origin.y, 50);

    auto right = TextLayout::Lay({{"aaaa bbbb cc", kWhite}}, 20, box, TextAlign::LowerRight, true, m);
    // The dropped space must not count in the width, or the line would start 11 further left.
    EXPECT_FLOAT_EQ(right[0].origin.x, 60 - 99);
    EXPECT_FLOAT_EQ(right[1].origin.x, 60 - 22);
    EXPECT_LT(right[1].origin.y, -50 + 24);

    auto centred = TextLayout::Lay({{"ab\ncdef", kWhite}}, 20, box, TextAlign::MiddleCenter, true, m);
    ASSERT_EQ(centred.size(), 2u);
    EXPECT_FLOAT_EQ(centred[0].origin.x, -11);
    EXPECT_FLOAT_EQ(centred[1].origin.x, -22);
    // The block is 48 high, so its top is at 24. The origins lie 0.9 * 20 = 18 below the top of
    // their lines, at 6 and -18, and the sum is -12.
    EXPECT_FLOAT_EQ(centred[0].origin.y + centred[1].origin.y, 2 * (0 - 0.9f * 20 + 24) - 24)
        << "the two lines are centred as a block";

    auto unwrapped = TextLayout::Lay({{"aaaa bbbb cc", kWhite}}, 20, box, TextAlign::UpperLeft, false, m);
    EXPECT_EQ(unwrapped.size(), 1u) << "without wrapping one line overflows";
}

TEST(TextLayoutLines, ColoursChangeInsideALineAndWordsKeepTogether) {
    FallbackTextMeasurer m;
    UiRect box{{0, 0}, {110, 100}};
    // "Buy nowish" is ten glyphs, exactly the 110 of the box, and a line that just fits is not
    // broken. The word crosses from a red span into a white one, so a change of colour must not
    // count as a place to break.
    auto runs = TextLayout::Lay({{"Buy ", kWhite}, {"now", kRed}, {"ish today", kWhite}}, 20, box,
                                TextAlign::UpperLeft, true, m);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "Buy ");
    EXPECT_EQ(runs[1].text, "now");
    EXPECT_EQ(runs[1].color, kRed);
    EXPECT_FLOAT_EQ(runs[1].origin.x, 44);
    EXPECT_EQ(runs[2].text, "ish") << "\"nowish\" is one word, kept on the first line";
    EXPECT_FLOAT_EQ(runs[2].origin.x, 77);
    EXPECT_EQ(runs[3].text, "today");
    EXPECT_FLOAT_EQ(runs[3].origin.x, 0);
}

TEST(TextLayoutLines, CyrillicCountsGlyphsNotBytes) {
    FallbackTextMeasurer m;
    // Five letters of two bytes each in UTF-8: 5 * 11 = 55, where counting bytes would give 110.
    EXPECT_FLOAT_EQ(TextLayout::Width("Волна", 20, m), 55);
    EXPECT_FLOAT_EQ(TextLayout::Width("\xD0", 20, m), 11) << "a cut-off sequence is one replacement glyph";
}

} // namespace

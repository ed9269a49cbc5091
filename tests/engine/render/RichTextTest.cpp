/*
 * Runs a table of strings through the rich text parser with white as the base colour and compares
 * the whole list of runs, so the text, the colours and the places where runs split must all match.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
const Color W = Color::White();
const Color Red{1, 0, 0, 1};
const Color Lime{0, 1, 0, 1};
// 0x80 is 128 of 255, about 0.502 and not 0.5.
const Color Hex{1, 0x80 / 255.0f, 0, 1};

struct Case {
    const char* text;
    std::vector<TextRun> runs;
};

// A tag the parser does not accept stays in its run as typed, while a valid one left open colours
// to the end.
const Case kCases[] = {
    {"plain", {{"plain", W}}},
    {"", {}},
    {"a <color=red>b</color> c", {{"a ", W}, {"b", Red}, {" c", W}}},
    {"<color=#FF8000>x</color>", {{"x", Hex}}},
    {"<color=#ff800080>x</color>", {{"x", {1, 0x80 / 255.0f, 0, 0x80 / 255.0f}}}},
    {"<color=red>a<color=lime>b</color>c</color>", {{"a", Red}, {"b", Lime}, {"c", Red}}},
    {"<color=red>unclosed", {{"unclosed", Red}}},
    {"stray</color>", {{"stray</color>", W}}},
    {"<color=nosuch>x</color>", {{"<color=nosuch>x</color>", W}}},
    {"<size=3>x", {{"<size=3>x", W}}},
    {"<b>bold</b>", {{"<b>bold</b>", W}}},
    {"1 < 2 > 0", {{"1 < 2 > 0", W}}},
    {"half <color=red", {{"half <color=red", W}}},
    {"<COLOR=\"red\">q</COLOR>", {{"q", Red}}},
    {"Здоровье: <color=red>5</color>", {{"Здоровье: ", W}, {"5", Red}}},
};
} // namespace

TEST(RichText, ParsesColourTagsAndLeavesEverythingElseAsText) {
    for (const Case& c : kCases) EXPECT_EQ(RichText::Parse(c.text, W), c.runs) << c.text;
}

/*
 * Turns a string into placed glyph quads: it decodes the characters with their colours, measures
 * them, breaks them into lines and places each line by the alignment. Each Char's advance includes
 * kerning, so BreakLines can sum widths without the font. Lines are index ranges into the one
 * character list, which the placing loop walks again.
 */
#include "engine/render/GlyphLayout.h"

#include "engine/render/Font.h"
#include "engine/render/RichText.h"
#include "engine/render/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
struct Char {
    char32_t cp;
    Color color;
    float advance = 0; // including kerning with the previous character
};

// The space or newline a line was broken at belongs to neither line.
struct Line {
    size_t begin, end; // [begin, end) of the characters
    float width;
};

std::vector<Char> Characters(const std::string& text, const TextStyle& style) {
    std::vector<Char> out;
    auto add = [&](const std::string& piece, Color c) {
        for (char32_t cp : DecodeUtf8(piece)) out.push_back({cp, c});
    };
    if (style.richText)
        for (auto& run : RichText::Parse(text, style.color)) add(run.text, run.color);
    else
        add(text, style.color);
    return out;
}

// Fills each line as far as it goes. There is at least one line even for empty text, and a
// trailing newline adds an empty one.
std::vector<Line> BreakLines(const std::vector<Char>& chars, float maxWidth, bool wrap) {
    std::vector<Line> lines;
    size_t begin = 0;
    float width = 0;
    size_t lastSpace = SIZE_MAX;
    float widthAtSpace = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        const Char& c = chars[i];
        if (c.cp == '\n') {
            lines.push_back({begin, i, width});
            begin = i + 1, width = 0, lastSpace = SIZE_MAX;
            continue;
        }
        // The width is taken before the space is added, so a trailing space does not shift centred
        // or right-aligned text.
        if (c.cp == ' ') lastSpace = i, widthAtSpace = width;
        // `i > begin` gives every wrapped line at least one character, however narrow the
        // rectangle. A space never starts a break; it may hang over the edge.
        if (wrap && width + c.advance > maxWidth && i > begin && c.cp != ' ') {
            // For "ab cd" with advances of 10 and a width of 45, 'd' would reach 50: the first
            // line becomes "ab" with width 20, and the next restarts at 'c' with width 10. A space
            // that opens the line is passed over, as breaking there would leave an empty line.
            if (lastSpace != SIZE_MAX && lastSpace > begin) {
                lines.push_back({begin, lastSpace, widthAtSpace});
                begin = lastSpace + 1;
                width = 0;
                for (size_t k = begin; k < i; ++k) width += chars[k].advance;
            } else { // one word longer than the line: break inside it
                lines.push_back({begin, i, width});
                begin = i, width = 0;
            }
            lastSpace = SIZE_MAX;
        }
        width += c.advance;
    }
    lines.push_back({begin, chars.size(), width});
    return lines;
}
} // namespace

GlyphLayoutResult GlyphLayout::Layout(Font& font, const std::string& text, RectF rect,
                                      const TextStyle& style) {
    GlyphLayoutResult result;
    // At least 1, because GetGlyph gives an empty glyph for size 0.
    int px = std::max(1, static_cast<int>(std::lround(style.size)));
    std::vector<Char> chars = Characters(text, style);
    for (size_t i = 0; i < chars.size(); ++i) {
        chars[i].advance = font.GetGlyph(chars[i].cp, px).advance;
        if (i > 0) chars[i].advance += font.Kerning(chars[i - 1].cp, chars[i].cp, px);
    }
    std::vector<Line> lines = BreakLines(chars, rect.width, style.wrap);
    float lineHeight = font.LineHeight(px), ascent = font.Ascent(px);
    float blockHeight = lineHeight * static_cast<float>(lines.size());
    float blockWidth = 0;
    for (auto& l : lines) blockWidth = std::max(blockWidth, l.width);
    result.size = {blockWidth, blockHeight};
    result.lines = static_cast<int>(lines.size());

    // The alignment's value is read as a 3 by 3 grid: 5 gives row 1 and column 2, centred
    // vertically and set to the right.
    int row = static_cast<int>(style.alignment) / 3, column = static_cast<int>(style.alignment) % 3;
    float top = rect.yMax();
    if (row == 1) top = rect.yMax() - (rect.height - blockHeight) * 0.5f;
    if (row == 2) top = rect.y + blockHeight;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float x = rect.x;
        if (column == 1) x = rect.x + (rect.width - line.width) * 0.5f;
        if (column == 2) x = rect.xMax() - line.width;
        // Whole pixels keep glyph edges sharp.
        float baseline = std::round(top - ascent - lineHeight * static_cast<float>(li));
        x = std::round(x);
        for (size_t i = line.begin; i < line.end; ++i) {
            const Char& c = chars[i];
            // The stored advance minus the plain one leaves the kerning: 9 - 10 moves the pen back
            // by 1. A line's first character skips this, as its kerning belongs to a character on
            // the line before.
            if (i > line.begin) x += c.advance - font.GetGlyph(c.cp, px).advance; // kerning only
            // Fetched again, not kept from measuring, because a rebuilt atlas moves glyphs and
            // would make older uvs wrong.
            Font::Glyph g = font.GetGlyph(c.cp, px);
            // Flips the box to y upwards: with the baseline at 100, y0 = -12 and y1 = 3, the quad
            // starts at 97 and is 15 high.
            if (g.x1 > g.x0 && g.y1 > g.y0)
                result.glyphs.push_back({{x + static_cast<float>(g.x0), baseline - static_cast<float>(g.y1),
                                          static_cast<float>(g.x1 - g.x0), static_cast<float>(g.y1 - g.y0)},
                                         g.uvMin,
                                         g.uvMax,
                                         c.color});
            x += g.advance;
        }
    }
    return result;
}

} // namespace engine

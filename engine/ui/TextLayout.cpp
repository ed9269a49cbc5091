/*
 * Lays out coloured UTF-8 text as positioned runs in three stages. Tokenise decodes the spans into
 * words, single spaces and newlines with measured widths; BreakLines gathers those tokens into
 * lines; Lay aligns the lines in the rectangle and joins neighbouring pieces of one colour. Widths
 * come from the same measurer throughout, so wrapping and placement agree.
 */
#include "engine/ui/TextLayout.h"

namespace engine {

namespace {

// Decodes one code point and moves `i` past it; a malformed sequence reads as U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
    // cannot start a sequence.
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra == 0) {
        ++i;
        return b;
    }
    // On bad or cut-off input only one byte is skipped, so decoding picks up again at the next
    // possible lead byte.
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return U'\uFFFD';
    }
    // Keeps the lead byte's payload bits, then adds six per continuation byte: E2 82 AC starts as
    // 2, becomes 0x82 and ends as 0x20AC.
    char32_t cp = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

struct Piece {
    std::string text;
    Color color;
    float width = 0;
    bool space = false;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0; // without trailing spaces
};

// Words, spaces and line breaks in reading order; a word may be several pieces of other colours.
struct Token {
    std::vector<Piece> pieces;
    float width = 0;
    bool space = false;
    bool newline = false;
};

std::vector<Token> Tokenise(const std::vector<TextRun>& spans, float size, const TextMeasurer& m) {
    std::vector<Token> tokens;
    auto start = [&](bool space, bool newline) {
        tokens.push_back({});
        tokens.back().space = space;
        tokens.back().newline = newline;
    };
    for (auto& span : spans) {
        size_t i = 0;
        while (i < span.text.size()) {
            size_t from = i;
            char32_t cp = NextCodePoint(span.text, i);
            if (cp == U'\n') {
                start(false, true);
                continue;
            }
            bool space = cp == U' ' || cp == U'\t';
            // Each space gets its own token, while a word goes on growing across spans. A word
            // that changes colour halfway is thus one token with two pieces, and wrapping cannot
            // split it.
            if (tokens.empty() || tokens.back().newline || tokens.back().space != space || space)
                start(space, false);
            Token& t = tokens.back();
            if (t.pieces.empty() || !(t.pieces.back().color == span.color))
                t.pieces.push_back({"", span.color, 0, space});
            float advance = m.Advance(cp, size);
            t.pieces.back().text.append(span.text, from, i - from);
            t.pieces.back().width += advance;
            t.width += advance;
        }
    }
    return tokens;
}

std::vector<Line> BreakLines(const std::vector<Token>& tokens, float maxWidth, bool wrap) {
    std::vector<Line> lines(1);
    float lineEnd = 0; // width including trailing spaces
    for (auto& t : tokens) {
        if (t.newline) {
            lines.emplace_back();
            lineEnd = 0;
            continue;
        }
        Line& line = lines.back();
        // At maxWidth 100, a word of 50, a space of 10 and another word of 50 would reach 110, so
        // the second word wraps. The width check keeps an overlong word on a line that has no word
        // yet, instead of leaving that line blank.
        if (!t.space && wrap && line.width > 0 && lineEnd + t.width > maxWidth) {
            lines.emplace_back();
            lineEnd = 0;
        }
        // Fetched again because emplace_back may have moved the lines and left the earlier
        // reference dangling.
        Line& target = lines.back();
        if (t.space && target.pieces.empty() && lines.size() > 1 && wrap)
            continue; // no leading space after a wrap
        target.pieces.insert(target.pieces.end(), t.pieces.begin(), t.pieces.end());
        lineEnd += t.width;
        // Only a word advances the visible width, so trailing spaces do not shift centred or
        // right-aligned lines.
        if (!t.space) target.width = lineEnd;
    }
    return lines;
}

} // namespace

float TextLayout::Width(std::string_view utf8, float fontSize, const TextMeasurer& measurer) {
    float w = 0;
    // No line breaking here: a '\n' is measured like any other code point.
    for (size_t i = 0; i < utf8.size();) w += measurer.Advance(NextCodePoint(utf8, i), fontSize);
    return w;
}

std::vector<UiTextRun> TextLayout::Lay(const std::vector<TextRun>& spans, float fontSize, UiRect rect,
                                       TextAlign alignment, bool wrap, const TextMeasurer& measurer) {
    std::vector<Line> lines = BreakLines(Tokenise(spans, fontSize, measurer), rect.width(), wrap);
    int column = static_cast<int>(alignment) % 3; // 0 left, 1 centre, 2 right
    int row = static_cast<int>(alignment) / 3;    // 0 upper, 1 middle, 2 lower
    float lineHeight = measurer.LineHeight(fontSize);
    float block = lineHeight * static_cast<float>(lines.size());
    float top = row == 0 ? rect.max.y : row == 1 ? rect.center().y + block * 0.5f : rect.min.y + block;
    // Half of the line's extra spacing goes above the glyphs. With the fallback metrics at size
    // 20, line height is 24 and ascent 16, so the baseline lies 16 + 2 = 18 below the top.
    float firstBaseline = top - measurer.Ascent(fontSize) - (lineHeight - fontSize) * 0.5f;

    std::vector<UiTextRun> runs;
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        float x = column == 0   ? rect.min.x
                  : column == 1 ? rect.center().x - line.width * 0.5f
                                : rect.max.x - line.width;
        float y = firstBaseline - lineHeight * static_cast<float>(n);
        size_t lineFirstRun = runs.size();
        size_t end = line.pieces.size();
        while (end > 0 && line.pieces[end - 1].space) --end; // trailing spaces draw nothing
        for (size_t k = 0; k < end; ++k) {
            const Piece& p = line.pieces[k];
            // Comparing with lineFirstRun stops a line from joining its text to the last run of
            // the line above.
            if (runs.size() > lineFirstRun && runs.back().color == p.color)
                runs.back().text += p.text;
            else
                runs.push_back({p.text, p.color, {x, y}});
            x += p.width;
        }
    }
    return runs;
}

} // namespace engine

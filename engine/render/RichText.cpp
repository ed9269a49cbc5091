/*
 * Splits marked-up text into coloured runs in one left-to-right pass. Parse keeps a stack of
 * colours whose top paints the text being read; an opening tag pushes what ParseColor returns and
 * a closing tag pops it. Whatever is not accepted as a tag goes through the same append path as
 * ordinary text, so malformed markup is shown, not dropped.
 */
#include "engine/render/RichText.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace engine {

namespace {
// Names must be lower case here, because TagIs lowers only the tag's side of the comparison.
const std::pair<const char*, Color> kNamedColors[] = {
    {"aqua", {0, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"brown", {0.647f, 0.165f, 0.165f, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"darkblue", {0, 0, 0.627f, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"green", {0, 0.502f, 0, 1}},
    {"grey", {0.502f, 0.502f, 0.502f, 1}},
    {"gray", {0.502f, 0.502f, 0.502f, 1}},
    {"lightblue", {0.678f, 0.847f, 0.902f, 1}},
    {"lime", {0, 1, 0, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"maroon", {0.502f, 0, 0, 1}},
    {"navy", {0, 0, 0.502f, 1}},
    {"olive", {0.502f, 0.502f, 0, 1}},
    {"orange", {1, 0.647f, 0, 1}},
    {"purple", {0.502f, 0, 0.502f, 1}},
    {"red", {1, 0, 0, 1}},
    {"silver", {0.753f, 0.753f, 0.753f, 1}},
    {"teal", {0, 0.502f, 0.502f, 1}},
    {"white", {1, 1, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

bool TagIs(std::string_view tag, std::string_view name) {
    if (tag.size() != name.size()) return false;
    for (size_t i = 0; i < tag.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(tag[i])) != name[i]) return false;
    return true;
}
} // namespace

std::optional<Color> RichText::ParseColor(std::string_view v) {
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        if (v.size() != 7 && v.size() != 9) return std::nullopt;
        float ch[4] = {1, 1, 1, 1};
        // Seven characters give three rounds and leave alpha at 1; nine give a fourth round that
        // fills it. The pair 80 becomes 128 / 255, about 0.502.
        for (size_t k = 0; k * 2 + 1 < v.size(); ++k) {
            int hi = HexDigit(v[1 + k * 2]), lo = HexDigit(v[2 + k * 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            ch[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color{ch[0], ch[1], ch[2], ch[3]};
    }
    for (auto& [name, color] : kNamedColors)
        if (TagIs(v, name)) return color;
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text, Color baseColor) {
    std::vector<TextRun> runs;
    std::vector<Color> stack{baseColor};
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        // Equal neighbours are merged, so "a<b>c" comes back as one run although it is appended in
        // pieces.
        if (!runs.empty() && runs.back().color == stack.back())
            runs.back().text += piece;
        else
            runs.push_back({std::string(piece), stack.back()});
    };
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            append(text.substr(i));
            break;
        }
        append(text.substr(i, open - i));
        size_t close = text.find('>', open);
        if (close == std::string_view::npos) {
            append(text.substr(open));
            break;
        }
        std::string_view tag = text.substr(open + 1, close - open - 1);
        bool consumed = true;
        if (tag.size() > 6 && TagIs(tag.substr(0, 6), "color=")) {
            if (auto c = ParseColor(tag.substr(6)))
                stack.push_back(*c);
            else
                consumed = false;
        } else if (TagIs(tag, "/color")) {
            // The bottom entry is the base colour and is never popped, so stack.back() is valid
            // throughout.
            if (stack.size() > 1)
                stack.pop_back();
            else
                consumed = false;
        } else {
            consumed = false;
        }
        if (consumed)
            i = close + 1;
        else {
            // Only the bracket is emitted and the scan resumes just after it. In "<<color=red>x"
            // the first try sees the tag "<color=red" and fails, the second starts at the next
            // bracket and succeeds.
            append(text.substr(open, 1));
            i = open + 1;
        }
    }
    return runs;
}

} // namespace engine

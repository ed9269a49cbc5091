/*
 * Splits marked-up text into runs of one colour with a single left-to-right scan. Parse keeps a
 * stack of open colours whose bottom entry is the base colour, and ParseColor decides whether an
 * opening tag is valid. Text collects in a buffer that is flushed as a span whenever a recognised
 * tag changes the colour, and once more at the end.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <utility>

namespace engine {

namespace {

// Names must be lower case here, because ParseColor lowers only the input before comparing.
constexpr std::pair<std::string_view, Color> kNamed[] = {
    {"aqua", {0, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"brown", {0.65f, 0.16f, 0.16f, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"darkblue", {0, 0, 0.63f, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"lightblue", {0.68f, 0.85f, 0.9f, 1}},
    {"lime", {0, 1, 0, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"maroon", {0.5f, 0, 0, 1}},
    {"navy", {0, 0, 0.5f, 1}},
    {"olive", {0.5f, 0.5f, 0, 1}},
    {"orange", {1, 0.65f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"red", {1, 0, 0, 1}},
    {"silver", {0.75f, 0.75f, 0.75f, 1}},
    {"teal", {0, 0.5f, 0.5f, 1}},
    {"white", {1, 1, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

std::optional<Color> RichText::ParseColor(std::string_view v) {
    // Strips one matching pair of quotes; the size check keeps a lone quote character from
    // counting as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        if (v.size() != 7 && v.size() != 9) return std::nullopt;
        float c[4] = {1, 1, 1, 1};
        // Six digits fill three channels and leave alpha at 1; eight fill all four. "#FF8000"
        // gives 255/255, 128/255 and 0/255.
        for (size_t k = 0; k < (v.size() - 1) / 2; ++k) {
            int hi = HexDigit(v[1 + 2 * k]), lo = HexDigit(v[2 + 2 * k]);
            if (hi < 0 || lo < 0) return std::nullopt;
            c[k] = static_cast<float>(hi * 16 + lo) / 255.f;
        }
        return Color{c[0], c[1], c[2], c[3]};
    }
    for (auto& [name, color] : kNamed) {
        if (name.size() != v.size()) continue;
        bool same = true;
        for (size_t i = 0; i < v.size(); ++i)
            same = same && std::tolower(static_cast<unsigned char>(v[i])) == name[i];
        if (same) return color;
    }
    return std::nullopt;
}

std::vector<RichSpan> RichText::Parse(std::string_view text, Color base) {
    std::vector<RichSpan> spans;
    std::vector<Color> stack{base};
    std::string current;
    // Must run before the stack changes, since the buffered text belongs to the colour still on
    // top. The clear gives the moved-from string a known empty state.
    auto flush = [&] {
        if (!current.empty()) spans.push_back({std::move(current), stack.back()});
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                // The size check keeps the base colour on the stack, so a closing tag with nothing
                // open is copied as text.
                if (tag == "/color" && stack.size() > 1) {
                    flush();
                    stack.pop_back();
                    i = close + 1;
                    continue;
                }
                if (tag.substr(0, 6) == "color=") {
                    if (auto c = ParseColor(tag.substr(6))) {
                        flush();
                        stack.push_back(*c);
                        i = close + 1;
                        continue;
                    }
                }
            }
        }
        // Copies only one character of a rejected tag, so scanning resumes right after it: in
        // "<<color=red>" the first '<' is text and the second still opens a tag.
        current += text[i++];
    }
    flush();
    return spans;
}

} // namespace engine

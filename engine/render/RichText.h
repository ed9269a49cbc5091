#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

// Labels' rich text: <color=NAME>...</color> and <color=#RRGGBB> or #RRGGBBAA, nested. Anything
// else that looks like a tag, and a closing tag with nothing open, stays as plain text.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text, Color baseColor);
    // "red", "#ff0000", "#FF000080"; nothing for an unknown name.
    static std::optional<Color> ParseColor(std::string_view value);
};

} // namespace engine

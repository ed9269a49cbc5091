#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RichSpan {
    std::string text;
    Color color;
};

// Splits a label's text by its colour tags: <color=NAME>...</color> and <color=#RRGGBB> or
// <color=#RRGGBBAA>, nested. Anything that is not a well-formed colour tag stays as plain text.
class RichText {
public:
    static std::vector<RichSpan> Parse(std::string_view text, Color base);
    // "red", "yellow", ... or "#RRGGBB[AA]".
    static std::optional<Color> ParseColor(std::string_view value);
};

} // namespace engine

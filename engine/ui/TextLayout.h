#pragma once

#include "engine/render/RichText.h"
#include "engine/render/TextAlign.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiDrawList.h"

#include <string_view>
#include <vector>

namespace engine {

// Breaks a label's coloured spans into lines (at '\n', and between words when wrapping at the
// rectangle's width), then places each line in the rectangle by the alignment.
class TextLayout {
public:
    static std::vector<UiTextRun> Lay(const std::vector<TextRun>& spans, float fontSize, UiRect rect,
                                      TextAlign alignment, bool wrap, const TextMeasurer& measurer);
    static float Width(std::string_view utf8, float fontSize, const TextMeasurer& measurer);
};

} // namespace engine

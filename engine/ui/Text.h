#pragma once

#include "engine/render/TextAlign.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

// A label: UTF-8 text in its element's rectangle, wrapped between words at the rectangle's width
// when `wrap` is set, with colour tags (<color=red>..</color>, <color=#RRGGBB>) when `richText`
// is set.
class Text final : public Graphic {
public:
    std::string text;
    float fontSize = 24;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;
    bool richText = true;

    void AppendDraw(UiDrawList& list, const UiRect& rect, const TextMeasurer& measurer) const override;
    std::vector<UiTextRun> Layout(const UiRect& rect, const TextMeasurer& measurer) const;
};

} // namespace engine

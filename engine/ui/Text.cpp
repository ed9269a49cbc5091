/*
 * Turns a label into a draw item that carries both the text as written and the coloured runs
 * placed by TextLayout. Layout picks the colours, from the tags or the label's single draw colour,
 * and AppendDraw packs the result with the transform and style.
 */
#include "engine/ui/Text.h"

#include "engine/render/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine {

HOLDOUT_REFLECT(Text) {
    DescribeGraphicFields(type);
    type.Field("text", &Text::text);
    type.Field("fontSize", &Text::fontSize);
    type.Field("alignment", &Text::alignment);
    type.Field("wrap", &Text::wrap);
    type.Field("richText", &Text::richText);
}

std::vector<UiTextRun> Text::Layout(const UiRect& rect, const TextMeasurer& measurer) const {
    Color base = drawColor();
    if (!richText) return TextLayout::Lay({{text, base}}, fontSize, rect, alignment, wrap, measurer);
    // A tagged part keeps its own colour but fades with the label.
    std::vector<TextRun> spans = RichText::Parse(text, {base.r, base.g, base.b, 1});
    // Parse received the base colour with alpha 1, so untagged text is faded once, not twice: at
    // base alpha 0.5 it ends at 0.5 rather than 0.25.
    for (auto& s : spans) s.color.a *= base.a;
    return TextLayout::Lay(spans, fontSize, rect, alignment, wrap, measurer);
}

void Text::AppendDraw(UiDrawList& list, const UiRect& rect, const TextMeasurer& measurer) const {
    if (text.empty() || fontSize <= 0) return;
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Text;
    item.toScreen = transform().localToWorld();
    item.rect = rect;
    item.color = drawColor();
    item.text = text;
    item.fontSize = fontSize;
    item.alignment = alignment;
    item.wrap = wrap;
    item.richText = richText;
    item.runs = Layout(rect, measurer);
    list.items.push_back(std::move(item));
}

} // namespace engine

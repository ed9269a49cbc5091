#include "engine/render/ScreenDrawList.h"

#include "engine/render/Font.h"
#include "engine/render/Graphics.h"

namespace engine {

Vec2 ScreenDrawList::MeasureText(const ScreenText& text) const {
    // Measured at the pixel size it will be drawn with, so rounding agrees with what is shown.
    float scale = static_cast<float>(Graphics::screenSize().height) / canvas_.y;
    TextStyle style = text.style;
    style.size *= scale;
    RectF r{0, 0, text.rect.width * scale, text.rect.height * scale};
    Vec2 size = GlyphLayout::Layout(Font::Default(), text.text, r, style).size;
    return size / scale;
}

} // namespace engine

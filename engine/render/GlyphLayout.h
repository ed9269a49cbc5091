#pragma once

#include "engine/core/Math.h"
#include "engine/render/RectF.h"
#include "engine/render/TextAlign.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;

struct TextStyle {
    float size = 24; // pixel height of the face
    Color color = Color::White();
    TextAlign alignment = TextAlign::UpperLeft;
    bool wrap = true;     // break lines at spaces to stay inside the rectangle's width
    bool richText = true; // honour <color> tags
};

struct GlyphQuad {
    RectF rect; // y upwards
    Vec2 uvMin, uvMax;
    Color color;
};

struct GlyphLayoutResult {
    std::vector<GlyphQuad> glyphs;
    Vec2 size; // of the laid-out block
    int lines = 0;
};

// Lays text out in a rectangle whose y axis points up (x, y its lower-left corner).
class GlyphLayout {
public:
    static GlyphLayoutResult Layout(Font& font, const std::string& text, RectF rect, const TextStyle& style);
};

} // namespace engine

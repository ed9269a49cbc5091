#pragma once

#include "engine/render/GlyphLayout.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextAlign.h"

#include <string>

namespace engine {

// Text standing in the world (floating numbers, signs), centred on the object by default.
// Sizes are world units; glyphs are baked at twice that many pixels so they stay sharp up close.
class TextMesh final : public Renderer {
public:
    std::string text;
    float fontSize = 24;
    Color color = Color::White();
    TextAlign alignment = TextAlign::MiddleCenter;
    Vec2 boxSize{400, 100}; // the rectangle the text is laid out in, centred on the object
    bool richText = true;

    void Submit(DrawQueue& queue) override;
};

} // namespace engine

#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiRect.h"

#include <string>
#include <vector>

namespace engine {

// A piece of one line of a label in one colour. `origin` is the left end of its baseline in the
// element's local units; glyphs advance along +x.
struct UiTextRun {
    std::string text; // UTF-8
    Color color;
    Vec2 origin;
};

// One thing to draw in screen space. Local coordinates map to screen pixels (origin bottom-left,
// y up) through `toScreen`, which carries the element's position, rotation and scale.
struct UiDrawItem {
    enum class Kind { Quad, Text };

    Kind kind = Kind::Quad;
    Affine2 toScreen;
    // Quad: the rectangle to fill, with the sprite's atlas coordinates already cut to the fill
    // amount. Without a sprite, a plain rectangle in `color`.
    UiRect rect;
    Asset<Sprite> sprite;
    Vec2 uvMin, uvMax;
    Color color;
    // Text: laid-out runs at this font size (pixels per em in local units).
    float fontSize = 0;
    std::vector<UiTextRun> runs;
};

// The interface of one frame, in drawing order (later items on top).
struct UiDrawList {
    Vec2 screenSize;
    std::vector<UiDrawItem> items;
};

} // namespace engine

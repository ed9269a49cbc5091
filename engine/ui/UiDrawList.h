#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextAlign.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>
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
    // Text: the label as written, for a renderer that lays text out with its own font inside
    // `rect`, and the runs the interface laid out with its measurer (what its layout and hit
    // tests agree with). Sizes are local units per em.
    std::string text;
    float fontSize = 0;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;
    bool richText = true;
    std::vector<UiTextRun> runs;

    // The item's rectangle on the screen (the bounding box, if it is turned) and how many screen
    // pixels one local unit is.
    UiRect ScreenBounds() const {
        Vec2 c[4] = {
            toScreen.Apply({rect.min, 0}).xy(), toScreen.Apply({Vec2{rect.max.x, rect.min.y}, 0}).xy(),
            toScreen.Apply({rect.max, 0}).xy(), toScreen.Apply({Vec2{rect.min.x, rect.max.y}, 0}).xy()};
        UiRect out{c[0], c[0]};
        for (Vec2 p : c) {
            out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
            out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
        }
        return out;
    }
    float ScreenScale() const { return std::sqrt(std::fabs(toScreen.Determinant())); }
};

// The interface of one frame, in drawing order (later items on top).
struct UiDrawList {
    Vec2 screenSize;
    std::vector<UiDrawItem> items;
};

} // namespace engine

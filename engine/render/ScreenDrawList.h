#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/GlyphLayout.h"
#include "engine/render/RectF.h"
#include "engine/render/Sprite.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// A picture or a plain colour block of the interface.
struct ScreenQuad {
    RectF rect;                   // canvas units, origin at the lower-left corner of the canvas
    Color color = Color::White(); // tint of the sprite, or the block's colour without one
    Asset<Sprite> sprite;         // empty: a plain colour block
    std::optional<RectF> clip;    // canvas units; only the part inside is drawn (scrolling lists)
    std::optional<RectF> uv;      // the uv box to show instead of the sprite's own (filled images)
};

// A text run of the interface, laid out inside its rectangle.
struct ScreenText {
    std::string text;
    RectF rect; // canvas units, as above
    TextStyle style;
    std::optional<RectF> clip; // as for quads
};

// What the interface draws this frame, over the world, in the order added (later on top).
// Coordinates are units of a reference canvas that is stretched over the whole screen; the
// interface picks the canvas size (for instance 720 high and as wide as the screen's aspect).
// The list is drawn and emptied at the end of every frame, so it is filled anew each frame,
// at any time before the end of the draw phase.
class ScreenDrawList {
public:
    void SetCanvasSize(Vec2 size) {
        if (size.x > 0 && size.y > 0) canvas_ = size;
    }
    Vec2 canvasSize() const { return canvas_; }

    void AddQuad(const ScreenQuad& quad) { items_.push_back({quad, {}, false}); }
    void AddText(const ScreenText& text) { items_.push_back({{}, text, true}); }
    // The laid-out size of a text in canvas units (for fitting and layout).
    Vec2 MeasureText(const ScreenText& text) const;

    struct Item {
        ScreenQuad quad;
        ScreenText text;
        bool isText;
    };
    const std::vector<Item>& items() const { return items_; }
    void Clear() { items_.clear(); }

private:
    Vec2 canvas_{1280, 720};
    std::vector<Item> items_;
};

} // namespace engine

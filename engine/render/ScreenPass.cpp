/*
 * Converts the interface's list from canvas units to screen pixels and queues it as textured
 * quads. Build scales each item, lays out text through GlyphLayout, and hands every rectangle to
 * Quad, which clips it and drops what is empty. A counter follows the list, so later items get
 * higher sorting orders.
 */
#include "engine/render/ScreenPass.h"

#include "engine/render/Font.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {
// Cuts an axis-aligned quad to the clip rectangle, moving its uv box in step; false when nothing is left.
bool Clip(RectF& r, Vec2& uvMin, Vec2& uvMax, const std::optional<RectF>& clip) {
    if (!clip) return true;
    float x0 = std::max(r.x, clip->x), x1 = std::min(r.xMax(), clip->xMax());
    float y0 = std::max(r.y, clip->y), y1 = std::min(r.yMax(), clip->yMax());
    // Rectangles that merely touch the clip edge count as outside.
    if (x1 <= x0 || y1 <= y0) return false;
    Vec2 du = uvMax - uvMin;
    // A quad at x 0, 100 wide, cut at x 25 starts a quarter of the way into its uv box. Both new
    // corners are computed before r and the old uvs are overwritten, since each depends on them.
    Vec2 newMin{uvMin.x + du.x * (x0 - r.x) / r.width, uvMin.y + du.y * (y0 - r.y) / r.height};
    Vec2 newMax{uvMin.x + du.x * (x1 - r.x) / r.width, uvMin.y + du.y * (y1 - r.y) / r.height};
    r = {x0, y0, x1 - x0, y1 - y0};
    uvMin = newMin;
    uvMax = newMax;
    return true;
}

void Quad(DrawQueue& q, std::shared_ptr<const Texture> tex, RectF r, Vec2 uvMin, Vec2 uvMax, Color c,
          int order, const std::optional<RectF>& clip) {
    // Empty rectangles must be turned away before Clip, which divides by width and height.
    if (r.width <= 0 || r.height <= 0 || !Clip(r, uvMin, uvMax, clip)) return;
    const Vec3 corners[4] = {{r.x, r.y, 0}, {r.xMax(), r.y, 0}, {r.xMax(), r.yMax(), 0}, {r.x, r.yMax(), 0}};
    q.AddQuad(std::move(tex), corners, uvMin, uvMax, c, order, 0);
}
} // namespace

void ScreenPass::Build(const ScreenDrawList& list, int width, int height, DrawQueue& queue) {
    Vec2 canvas = list.canvasSize();
    float sx = static_cast<float>(width) / canvas.x, sy = static_cast<float>(height) / canvas.y;
    auto toScreen = [&](RectF r) { return RectF{r.x * sx, r.y * sy, r.width * sx, r.height * sy}; };
    auto clipOnScreen = [&](const std::optional<RectF>& c) {
        return c ? std::optional<RectF>(toScreen(*c)) : std::nullopt;
    };
    Font& font = Font::Default();
    int order = 0;
    for (const auto& item : list.items()) {
        if (!item.isText) {
            const ScreenQuad& q = item.quad;
            // Without a sprite texture the block uses the font's texture with both uv corners on
            // the same point, so the whole area samples one spot.
            if (q.sprite && q.sprite->texture) {
                Vec2 uvMin = q.uv ? Vec2{q.uv->x, q.uv->y} : q.sprite->uvMin;
                Vec2 uvMax = q.uv ? Vec2{q.uv->xMax(), q.uv->yMax()} : q.sprite->uvMax;
                Quad(queue, q.sprite->texture, toScreen(q.rect), uvMin, uvMax, q.color, order++,
                     clipOnScreen(q.clip));
            } else
                Quad(queue, font.texture(), toScreen(q.rect), font.whiteUv(), font.whiteUv(), q.color,
                     order++, clipOnScreen(q.clip));
            continue;
        }
        const ScreenText& t = item.text;
        TextStyle style = t.style;
        // Type size follows the vertical scale alone, as in MeasureText, while the rectangle is
        // scaled on both axes.
        style.size *= sy;
        GlyphLayoutResult laid = GlyphLayout::Layout(font, t.text, toScreen(t.rect), style);
        auto clip = clipOnScreen(t.clip);
        for (const GlyphQuad& g : laid.glyphs)
            Quad(queue, font.texture(), g.rect, g.uvMin, g.uvMax, g.color, order, clip);
        // All glyphs of a text share one order, and the next item moves above them.
        ++order;
    }
}

} // namespace engine

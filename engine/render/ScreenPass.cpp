#include "engine/render/ScreenPass.h"

#include "engine/render/Font.h"

namespace engine {

namespace {
void Quad(DrawQueue& q, std::shared_ptr<const Texture> tex, RectF r, Vec2 uvMin, Vec2 uvMax, Color c,
          int order) {
    const Vec3 corners[4] = {{r.x, r.y, 0}, {r.xMax(), r.y, 0}, {r.xMax(), r.yMax(), 0}, {r.x, r.yMax(), 0}};
    q.AddQuad(std::move(tex), corners, uvMin, uvMax, c, order, 0);
}
} // namespace

void ScreenPass::Build(const ScreenDrawList& list, int width, int height, DrawQueue& queue) {
    Vec2 canvas = list.canvasSize();
    float sx = static_cast<float>(width) / canvas.x, sy = static_cast<float>(height) / canvas.y;
    Font& font = Font::Default();
    int order = 0;
    for (const auto& item : list.items()) {
        if (!item.isText) {
            const ScreenQuad& q = item.quad;
            RectF r{q.rect.x * sx, q.rect.y * sy, q.rect.width * sx, q.rect.height * sy};
            if (q.sprite && q.sprite->texture)
                Quad(queue, q.sprite->texture, r, q.sprite->uvMin, q.sprite->uvMax, q.color, order++);
            else
                Quad(queue, font.texture(), r, font.whiteUv(), font.whiteUv(), q.color, order++);
            continue;
        }
        const ScreenText& t = item.text;
        TextStyle style = t.style;
        style.size *= sy;
        RectF r{t.rect.x * sx, t.rect.y * sy, t.rect.width * sx, t.rect.height * sy};
        TextLayoutResult laid = TextLayout::Layout(font, t.text, r, style);
        for (const GlyphQuad& g : laid.glyphs)
            Quad(queue, font.texture(), g.rect, g.uvMin, g.uvMax, g.color, order);
        ++order;
    }
}

} // namespace engine

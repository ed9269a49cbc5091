/*
 * Lays text out in pixels around the object's origin, then scales each glyph back to world units
 * and queues it as a quad.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/Font.h"

namespace engine {

HOLDOUT_REFLECT(TextMesh) {
    type.Field("text", &TextMesh::text);
    type.Field("fontSize", &TextMesh::fontSize);
    type.Field("color", &TextMesh::color);
    type.Field("alignment", &TextMesh::alignment);
    type.Field("boxSize", &TextMesh::boxSize);
    type.Field("richText", &TextMesh::richText);
    type.Field("sortingOrder", &TextMesh::sortingOrder);
}

namespace {
// Font size and box are multiplied by this and the corners divided by it, so changing it alters
// glyph detail, not the size in the world.
constexpr float kPixelsPerUnit = 2;
}

void TextMesh::Submit(DrawQueue& queue) {
    if (text.empty()) return;
    TextStyle style{fontSize * kPixelsPerUnit, color * material().tint(), alignment, true, richText};
    // Starts at minus half the size to centre on the origin: 400 x 100 units become 800 x 200
    // pixels from (-400, -100).
    RectF box{-boxSize.x * kPixelsPerUnit * 0.5f, -boxSize.y * kPixelsPerUnit * 0.5f,
              boxSize.x * kPixelsPerUnit, boxSize.y * kPixelsPerUnit};
    Font& font = Font::Default();
    GlyphLayoutResult laid = GlyphLayout::Layout(font, text, box, style);
    const Affine2& m = transform().localToWorld();
    const float s = 1 / kPixelsPerUnit;
    for (const GlyphQuad& g : laid.glyphs) {
        const RectF& r = g.rect;
        const Vec3 corners[4] = {m.Apply({r.x * s, r.y * s, 0}), m.Apply({r.xMax() * s, r.y * s, 0}),
                                 m.Apply({r.xMax() * s, r.yMax() * s, 0}),
                                 m.Apply({r.x * s, r.yMax() * s, 0})};
        queue.AddQuad(font.texture(), corners, g.uvMin, g.uvMax, g.color, sortingOrder,
                      gameObject().serial());
    }
}

} // namespace engine

/*
 * Turns a sprite into one textured quad in world space and queues it. CornersOf does the geometry
 * for both callers: WorldCorners asks for the full extent, Submit for just the trimmed part.
 * Submit must cut the uv box by the same fractions, or the picture would stretch.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {

HOLDOUT_REFLECT(SpriteRenderer) {
    type.Field("sprite", &SpriteRenderer::sprite);
    type.Field("color", &SpriteRenderer::color);
    type.Field("flipX", &SpriteRenderer::flipX);
    type.Field("flipY", &SpriteRenderer::flipY);
    type.Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

// With width 100 and pivot 0.5, fractions 0 to 1 become -50 to 50, and flipX makes them 50 to -50.
// The caller must have checked `sprite`.
void SpriteRenderer::CornersOf(Vec2 from, Vec2 to, Vec3 out[4]) const {
    const Sprite& s = *sprite;
    float x0 = (from.x - s.pivot.x) * s.size.x, x1 = (to.x - s.pivot.x) * s.size.x;
    float y0 = (from.y - s.pivot.y) * s.size.y, y1 = (to.y - s.pivot.y) * s.size.y;
    // Mirroring is about the pivot: the local axis turns round, the uv box stays with its corners.
    if (flipX) x0 = -x0, x1 = -x1;
    if (flipY) y0 = -y0, y1 = -y1;
    const Affine2& m = transform().localToWorld();
    out[0] = m.Apply({x0, y0, 0});
    out[1] = m.Apply({x1, y0, 0});
    out[2] = m.Apply({x1, y1, 0});
    out[3] = m.Apply({x0, y1, 0});
}

bool SpriteRenderer::WorldCorners(Vec3 out[4]) const {
    if (!sprite) return false;
    CornersOf({0, 0}, {1, 1}, out);
    return true;
}

void SpriteRenderer::Submit(DrawQueue& queue) {
    if (!sprite || !sprite->texture) return;
    const Sprite& s = *sprite;
    Vec3 corners[4];
    CornersOf(s.trimMin, s.trimMax, corners);
    Vec2 uvSize = s.uvMax - s.uvMin;
    // A uv box from 0.2 to 0.6 with trimMin 0.5 starts at 0.4.
    Vec2 uvMin{s.uvMin.x + uvSize.x * s.trimMin.x, s.uvMin.y + uvSize.y * s.trimMin.y};
    Vec2 uvMax{s.uvMin.x + uvSize.x * s.trimMax.x, s.uvMin.y + uvSize.y * s.trimMax.y};
    queue.AddQuad(s.texture, corners, uvMin, uvMax, color * material().tint(), sortingOrder,
                  gameObject().serial());
}

} // namespace engine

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

bool SpriteRenderer::WorldCorners(Vec3 out[4]) const {
    if (!sprite) return false;
    const Sprite& s = *sprite;
    float x0 = -s.pivot.x * s.size.x, x1 = (1 - s.pivot.x) * s.size.x;
    float y0 = -s.pivot.y * s.size.y, y1 = (1 - s.pivot.y) * s.size.y;
    // Mirroring is about the pivot: the local axis turns round, the uv box stays with its corners.
    if (flipX) x0 = -x0, x1 = -x1;
    if (flipY) y0 = -y0, y1 = -y1;
    const Affine2& m = transform().localToWorld();
    out[0] = m.Apply({x0, y0, 0});
    out[1] = m.Apply({x1, y0, 0});
    out[2] = m.Apply({x1, y1, 0});
    out[3] = m.Apply({x0, y1, 0});
    return true;
}

void SpriteRenderer::Submit(DrawQueue& queue) {
    Vec3 corners[4];
    if (!WorldCorners(corners) || !sprite->texture) return;
    queue.AddQuad(sprite->texture, corners, sprite->uvMin, sprite->uvMax, color * material().tint(),
                  sortingOrder, gameObject().serial());
}

} // namespace engine

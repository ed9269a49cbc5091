#pragma once

#include "engine/core/Asset.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws one sprite at the object's transform, tinted and optionally mirrored about its pivot.
class SpriteRenderer final : public Renderer {
public:
    Asset<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    void Submit(DrawQueue& queue) override;
    // The world corners showing the uv box's lower-left, lower-right, upper-right and upper-left
    // (counter-clockwise unless mirrored); false without a sprite.
    bool WorldCorners(Vec3 out[4]) const;

private:
    // Corners of the part of the sprite between two fractions of its size.
    void CornersOf(Vec2 fromFraction, Vec2 toFraction, Vec3 out[4]) const;
};

} // namespace engine

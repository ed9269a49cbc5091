#pragma once

#include "engine/core/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A picture stretched over its element's rectangle; without a sprite, a plain coloured rectangle.
// `fillAmount` below 1 shows only that fraction from the left (health bars).
class Image final : public Graphic {
public:
    Asset<Sprite> sprite;
    float fillAmount = 1;

    void AppendDraw(UiDrawList& list, const UiRect& rect, const TextMeasurer& measurer) const override;
};

} // namespace engine

/*
 * Draws an image as a single quad, cut from the right by its fill amount.
 */
#include "engine/ui/Image.h"

namespace engine {

HOLDOUT_REFLECT(Image) {
    DescribeGraphicFields(type);
    type.Field("sprite", &Image::sprite);
    type.Field("fillAmount", &Image::fillAmount);
}

void Image::AppendDraw(UiDrawList& list, const UiRect& rect, const TextMeasurer&) const {
    float fill = Clamp(fillAmount, 0, 1);
    if (fill <= 0) return;
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Quad;
    item.toScreen = transform().localToWorld();
    item.rect = rect;
    // The rectangle and the texture range shrink by the same fraction, so the picture is cropped,
    // not squeezed: at 0.25, a 200-wide element shows the sprite's left quarter in 50 units.
    item.rect.max.x = item.rect.min.x + item.rect.width() * fill;
    item.color = drawColor();
    item.sprite = sprite;
    if (sprite) {
        item.uvMin = sprite->uvMin;
        item.uvMax = {Lerp(sprite->uvMin.x, sprite->uvMax.x, fill), sprite->uvMax.y};
    }
    list.items.push_back(std::move(item));
}

} // namespace engine

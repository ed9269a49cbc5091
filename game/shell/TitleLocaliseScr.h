#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace holdout {

// A picture with words drawn in it (a title, a logo) that has a Russian variant: the variant
// replaces the picture of the image on the same object when the system speaks Russian.
class TitleLocaliseScr : public engine::Behaviour {
public:
    engine::Asset<engine::Sprite> SpriteRu;

    void Start() override;
};

} // namespace holdout

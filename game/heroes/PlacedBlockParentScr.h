#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace holdout {

// On a part of a construction preview: keeps the part's colour scheme ("_TypeColor" of its
// material) the same as the preview's own.
class PlacedBlockParentScr : public engine::Behaviour {
public:
    // The part's own image, holder of its material.
    engine::Ref<engine::SpriteRenderer> _material;

    void Start() override;
    void Update() override;
};

} // namespace holdout

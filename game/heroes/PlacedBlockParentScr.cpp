/*
 * Copies one integer from the preview's material to the part's on each frame, so a scheme changed
 * on the preview later reaches the part without a call.
 */
#include "game/heroes/PlacedBlockParentScr.h"

#include "engine/core/Reflection.h"
#include "game/heroes/PlacedBlock.h"

namespace holdout {

HOLDOUT_REFLECT(PlacedBlockParentScr) {
    type.Field("_material", &PlacedBlockParentScr::_material);
}

void PlacedBlockParentScr::Start() {
    if (!_material) _material = gameObject().GetComponent<engine::SpriteRenderer>();
}

void PlacedBlockParentScr::Update() {
    engine::Transform* parent = transform().parent();
    // The search starts at the parent, so a part without one has no preview to copy.
    const PlacedBlock* preview = parent ? parent->gameObject().GetComponentInParent<PlacedBlock>() : nullptr;
    if (!_material || preview == nullptr || !preview->_material) return;
    const int scheme = preview->_material->material().GetInt("_TypeColor");
    if (_material->material().GetInt("_TypeColor") != scheme)
        _material->material().SetInt("_TypeColor", scheme);
}

} // namespace holdout

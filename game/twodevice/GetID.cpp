/*
 * Copies the number of the parent's IDScr into this object's text, anew each frame, since the
 * identity may be given or changed after the label starts.
 */
#include "game/twodevice/GetID.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/twodevice/IDScr.h"

namespace holdout {

HOLDOUT_REFLECT(GetID) {}

void GetID::Update() {
    engine::Transform* parent = transform().parent();
    auto* identity = parent ? parent->gameObject().GetComponent<IDScr>() : nullptr;
    auto* label = gameObject().GetComponent<engine::Text>();
    if (identity && label) label->text = std::to_string(identity->ID);
}

} // namespace holdout

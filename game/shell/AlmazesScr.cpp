/*
 * Runs a frame countdown that keeps a panel's first two children visible: ShowAlmazes refills
 * Time, and Update lowers it and switches the children when it leaves or reaches 0.
 */
#include "game/shell/AlmazesScr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace holdout {

HOLDOUT_REFLECT(AlmazesScr) {
    type.Field("Time", &AlmazesScr::Time);
    type.Op("ShowAlmazes", &AlmazesScr::ShowAlmazes);
}

void AlmazesScr::ShowAlmazes() {
    Time = kShownFrames;
}

// Counted in frames, not seconds.
void AlmazesScr::Update() {
    engine::Transform* first = transform().GetChild(0);
    if (!first) return;
    if (Time > 0) --Time;
    // Child 0 speaks for both children, so ShowPanel runs only when its state and the countdown
    // disagree.
    const bool shown = first->gameObject().activeSelf();
    if (Time == 0 && shown) ShowPanel(false);
    if (Time > 0 && !shown) ShowPanel(true);
}

void AlmazesScr::ShowPanel(bool shown) {
    for (int k = 0; k < 2 && k < transform().childCount(); ++k)
        transform().GetChild(k)->gameObject().SetActive(shown);
}

} // namespace holdout

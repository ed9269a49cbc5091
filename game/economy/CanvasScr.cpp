/*
 * Sets the canvas up for keyboard play once, at start, by hiding the sticks and showing the key
 * hints. For touch play, or when there is no controller, it returns before changing anything, and
 * the scene's own settings stand.
 */
#include "game/economy/CanvasScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/shell/GeneralScr.h"

namespace holdout {

HOLDOUT_REFLECT(CanvasScr) {
    type.Field("BarricadeOkBt1", &CanvasScr::BarricadeOkBt1);
    type.Field("BarricadeOkBt2", &CanvasScr::BarricadeOkBt2);
    type.Field("BarricadeOkBt3", &CanvasScr::BarricadeOkBt3);
    type.Field("BarricadeOkBt4", &CanvasScr::BarricadeOkBt4);
    type.Field("Joystick1", &CanvasScr::Joystick1);
    type.Field("Joystick2", &CanvasScr::Joystick2);
    type.Field("Joystick3", &CanvasScr::Joystick3);
    type.Field("Joystick4", &CanvasScr::Joystick4);
    type.Field("PcButtons1", &CanvasScr::PcButtons1);
    type.Field("PcButtons2", &CanvasScr::PcButtons2);
    type.Field("PcButtons3", &CanvasScr::PcButtons3);
    type.Field("PcButtons4", &CanvasScr::PcButtons4);
}

void CanvasScr::Start() {
    _GeneralScr = GlobalController(world());
    if (!_GeneralScr || !_GeneralScr->IsKeyboardPlay()) return;
    for (const auto* joystick : {&Joystick1, &Joystick2, &Joystick3, &Joystick4}) {
        // Joysticks and hints may be left unset; those are passed over.
        if (!*joystick) continue;
        // Just children 0 and 1 are hidden: the joystick object stays active, and further children
        // keep their state.
        for (int child : {0, 1})
            if (engine::Transform* stick = (*joystick)->transform().GetChild(child))
                stick->gameObject().SetActive(false);
    }
    for (const auto* hints : {&PcButtons1, &PcButtons2, &PcButtons3, &PcButtons4})
        if (*hints) (*hints)->SetActive(true);
}

} // namespace holdout

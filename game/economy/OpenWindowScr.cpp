/*
 * Creates a copy of the window template when the button is used, once it has checked that a
 * template is set and that no earlier copy is still in the world.
 */
#include "game/economy/OpenWindowScr.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/shell/GeneralScr.h"
#include "game/toolkit/UniScrs.h"

namespace holdout {

HOLDOUT_REFLECT(OpenWindowScr) {
    type.Field("WindowObj", &OpenWindowScr::WindowObj);
    type.Op("OpenWindow", &OpenWindowScr::OpenWindow);
}

void OpenWindowScr::OpenWindow() {
    if (!WindowObj) {
        engine::Log::WarningOnce("OpenWindowScr.WindowObj." + gameObject().name(),
                                 "OpenWindowScr on '" + gameObject().name() +
                                     "': no window template (WindowObj) is set");
        return;
    }
    // A window made from a template "Shop" is looked for as "Shop(Clone)", so created copies must
    // keep that suffix. Returning here also leaves out the click sound.
    if (world().Find(WindowObj->name() + "(Clone)")) return;
    if (GeneralScr* controller = GlobalController(world())) controller->Click();
    // A scale of 0 keeps the template's own.
    UniScrs::CreateUIObject(*WindowObj, {0, 0, 0}, 0, {0, 0, 0});
}

} // namespace holdout

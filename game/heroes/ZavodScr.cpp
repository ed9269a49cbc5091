/*
 * Runs on a timer that PlusAlmaz renews itself after Start has queued it once. Each tick raises
 * the controller's balance, stores it, and only then refreshes the panel and spawns the rising
 * diamond.
 */
#include "game/heroes/ZavodScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/data/SettingsStore.h"

namespace holdout {

HOLDOUT_REFLECT(ZavodScr) {
    type.Field("_GeneralScr", &ZavodScr::_GeneralScr);
    type.Field("_AlmazesScr", &ZavodScr::_AlmazesScr);
    type.Field("AlmazObj", &ZavodScr::AlmazObj);
    type.Op("PlusAlmaz", &ZavodScr::PlusAlmaz);
}

void ZavodScr::Start() {
    _GeneralScr = GlobalController(world());
    if (auto* panel = world().Find("Almazes")) _AlmazesScr = panel->GetComponent<AlmazesScr>();
    Invoke("PlusAlmaz", kYieldInterval);
}

// A minute of the level's clock: the pause holds it, so a paused minute is postponed, not lost.
void ZavodScr::PlusAlmaz() {
    if (_GeneralScr) {
        _GeneralScr->Almazes += 1;
        engine::SettingsStore& store = engine::SettingsStore::Get();
        // The whole new balance is written, not the increase, and saved at once so that it
        // outlasts the session.
        store.SetInt("Almazes", _GeneralScr->Almazes);
        store.Save();
        if (_AlmazesScr) _AlmazesScr->ShowAlmazes();
        if (AlmazObj) {
            const engine::Vec3 p = transform().position();
            world().Instantiate(*AlmazObj, {p.x, p.y + 100, p.z}, 0);
        }
    }
    // Queued even without a controller, so the timer keeps running.
    Invoke("PlusAlmaz", kYieldInterval);
}

} // namespace holdout

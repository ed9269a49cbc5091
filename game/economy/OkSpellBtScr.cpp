/*
 * Sells the spell that Index, Cost and SpellObj currently describe; they have to be set from
 * outside before Buy is of use. Buy checks ownership and balance in the controller, changes both
 * there, and only then updates the icon, stores the purchase and plays the effects.
 */
#include "game/economy/OkSpellBtScr.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/economy/DiamondPurchase.h"
#include "game/economy/SpellScr.h"
#include "game/shell/GeneralScr.h"

namespace holdout {

HOLDOUT_REFLECT(OkSpellBtScr) {
    type.Field("Cost", &OkSpellBtScr::Cost);
    type.Field("Index", &OkSpellBtScr::Index);
    type.Field("SpellObj", &OkSpellBtScr::SpellObj);
    type.Field("_GeneralScr", &OkSpellBtScr::_GeneralScr);
    type.Field("Particle", &OkSpellBtScr::Particle);
    type.Field("BuySo", &OkSpellBtScr::BuySo);
    type.Op("Buy", &OkSpellBtScr::Buy);
}

// Disabled until a selection arms it.
void OkSpellBtScr::Start() {
    FindController();
    Disable();
}

void OkSpellBtScr::FindController() {
    _GeneralScr = GlobalController(world());
}

void OkSpellBtScr::Buy() {
    // Tries the lookup again in case Start has not run or found nothing.
    if (!_GeneralScr) FindController();
    if (!_GeneralScr || !SpellObj) return;
    // The button's state is not proof: only a spell not yet owned that the balance covers is sold.
    if (Index < 0 || _GeneralScr->HasSpell(Index) || _GeneralScr->Almazes < Cost) {
        Disable();
        return;
    }
    _GeneralScr->Almazes -= Cost;
    std::vector<int>& spells = _GeneralScr->SpellsArray;
    // New entries are 0: an array of 3 grown for Index 5 has 6 entries, with 3 and 4 still 0.
    if (Index >= static_cast<int>(spells.size())) spells.resize(static_cast<size_t>(Index) + 1);
    spells[static_cast<size_t>(Index)] = 1;
    // The icon is asked to check only after the array carries the mark.
    if (auto* icon = SpellObj->GetComponent<SpellScr>()) icon->CheckIsBuyed();
    StoreDiamondPurchase(*_GeneralScr, "SpellsArray", spells);
    if (Particle) SparkleAt(*Particle, SpellObj->transform().position());
    Disable();
    if (_GeneralScr->isSound && BuySo) world().RequireSystem<engine::AudioSystem>().PlaySound(BuySo);
}

void OkSpellBtScr::Disable() {
    if (auto* button = gameObject().GetComponent<engine::Button>()) button->interactable = false;
}

} // namespace holdout

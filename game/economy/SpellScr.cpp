/*
 * Runs one spell icon, from its price label to the moment a confirm button is ready to sell it.
 * Start finds the controller, and CheckIsBuyed then swaps the price for the bought mark if the
 * controller already has the spell. SelectSpell clears the highlight on every tagged icon before
 * setting its own, then fills the description and prepares the button. No diamonds are spent here:
 * the confirm button's OkSpellBtScr is only given the index, the cost and this icon.
 */
#include "game/economy/SpellScr.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/OkSpellBtScr.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/ini_get.h"
#include "game/toolkit/UniScrs.h"

namespace holdout {

using engine::GameObject;

HOLDOUT_REFLECT(SpellScr) {
    type.Field("Index", &SpellScr::Index);
    type.Field("Cost", &SpellScr::Cost);
    type.Field("IsBuyed", &SpellScr::IsBuyed);
    type.Field("OkSpellObj", &SpellScr::OkSpellObj);
    type.Field("_GeneralScr", &SpellScr::_GeneralScr);
    type.Field("DescrObj", &SpellScr::DescrObj);
    type.Field("SpellObjs", &SpellScr::SpellObjs);
    type.Op("SelectSpell", &SpellScr::SelectSpell);
    type.Op("CheckIsBuyed", &SpellScr::CheckIsBuyed);
    type.Op("SetText", &SpellScr::SetText);
}

namespace {
constexpr int kPriceChild = 0;
constexpr int kPriceMarkChild = 1;
constexpr int kHighlightChild = 2;
constexpr int kBoughtChild = 3;
} // namespace

void SpellScr::Start() {
    _GeneralScr = GlobalController(world());
    // Written before the controller is tested, so the price shows even without one.
    if (auto* price = UniScrs::Child(&gameObject(), {kPriceChild}))
        if (auto* label = price->GetComponent<engine::Text>()) label->text = std::to_string(Cost);
    DescrObj = world().Find("DescrImg");
    if (!_GeneralScr) {
        engine::Log::WarningOnce("SpellScr.GeneralObj", "SpellScr on '" + gameObject().name() +
                                                            "': no controller on \"GeneralObj\"");
        return;
    }
    CheckIsBuyed();
}

// Works in one direction: it marks the icon as bought but never clears the mark.
void SpellScr::CheckIsBuyed() {
    if (!_GeneralScr || !_GeneralScr->HasSpell(Index)) return;
    IsBuyed = true;
    SetChildActive(kPriceChild, false);
    SetChildActive(kPriceMarkChild, false);
    SetChildActive(kBoughtChild, true);
}

void SpellScr::SelectSpell() {
    // ArmConfirm reads the controller without a test of its own and relies on this return.
    if (!_GeneralScr) return;
    _GeneralScr->Click();
    SpellObjs.clear();
    // The list is rebuilt at each selection. The loop also turns off this icon's own highlight, so
    // that one is switched on only afterwards.
    for (GameObject* icon : world().FindGameObjectsWithTag("Spells")) {
        SpellObjs.emplace_back(icon);
        if (GameObject* highlight = UniScrs::Child(icon, {kHighlightChild})) highlight->SetActive(false);
    }
    SetChildActive(kHighlightChild, true);
    SetText();
    ArmConfirm();
}

// A selection that cannot pay leaves the confirm button with whatever spell it held, disabled.
void SpellScr::ArmConfirm() {
    auto* button = OkSpellObj ? OkSpellObj->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    // A balance equal to the cost is enough: 10 diamonds buy a spell costing 10.
    const bool buyable = _GeneralScr->Almazes >= Cost && !IsBuyed;
    button->interactable = buyable;
    if (!buyable) return;
    if (auto* confirm = OkSpellObj->GetComponent<OkSpellBtScr>()) {
        confirm->Index = Index;
        confirm->Cost = Cost;
        confirm->SpellObj = &gameObject();
    }
}

void SpellScr::SetText() {
    auto* label = DescrObj ? UniScrs::Child(DescrObj.get(), {0}) : nullptr;
    auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
    if (!text || !_GeneralScr) return;
    text->text = Description(*_GeneralScr, Index);
}

std::string SpellScr::Description(const GeneralScr& general, int index) {
    const IniParser2* table = general.language.get();
    // Each spell takes two neighbouring keys: index 0 uses 1 and 2, index 3 uses 7 and 8.
    const std::string name = ini_get::LanguageText(table, general.lang_os, std::to_string(2 * index + 1));
    const std::string about = ini_get::LanguageText(table, general.lang_os, std::to_string(2 * index + 2));
    return "<color=yellow>" + name + ". </color>" + about;
}

// A child that is not there is skipped, so an icon may lack some of its marks.
void SpellScr::SetChildActive(int child, bool active) {
    if (GameObject* node = UniScrs::Child(&gameObject(), {child})) node->SetActive(active);
}

} // namespace holdout

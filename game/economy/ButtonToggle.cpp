/*
 * Switches the tabs of a strip and their pages. Tabs and pages are matched by sibling index alone,
 * so their order in the hierarchy must agree. A click plays its sound and goes on to Select, which
 * turns the whole strip off before turning this tab on.
 */
#include "game/economy/ButtonToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/shell/GeneralScr.h"

namespace holdout {

HOLDOUT_REFLECT(ButtonToggle) {
    type.Field("ToggleOn", &ButtonToggle::ToggleOn);
    type.Field("index", &ButtonToggle::index);
    type.Field("_GeneralScr", &ButtonToggle::_GeneralScr);
    type.Op("ToggleClick", &ButtonToggle::ToggleClick);
}

namespace {
const engine::Color kOn{1, 0.92156863f, 0.015686275f, 1};
const engine::Color kOff{1, 1, 1, 1};
} // namespace

void ButtonToggle::Start() {
    _GeneralScr = GlobalController(world());
    index = transform().GetSiblingIndex();
    // Only the colour is set here; which page is active at the start is left as it was.
    if (ToggleOn) Toggle(true);
}

void ButtonToggle::Toggle(bool isOn) {
    ToggleOn = isOn;
    if (auto* image = gameObject().GetComponent<engine::Image>()) image->color = isOn ? kOn : kOff;
}

void ButtonToggle::ToggleClick() {
    if (_GeneralScr) _GeneralScr->Click();
    Select();
}

void ButtonToggle::Select() {
    // Taken afresh: a tab chosen before its own first frame has not recorded its place yet.
    index = transform().GetSiblingIndex();
    engine::Transform* strip = Strip();
    int tabs = strip ? strip->childCount() : 0;
    for (int k = 0; k < tabs; ++k)
        if (auto* tab = strip->GetChild(k)->gameObject().GetComponent<ButtonToggle>()) tab->Toggle(false);
    engine::Transform* pages = Pages();
    // Pages beyond the number of tabs are not touched.
    for (int k = 0; pages && k < tabs && k < pages->childCount(); ++k)
        pages->GetChild(k)->gameObject().SetActive(false);
    Toggle(true);
    // A tab without a page still lights up: with 4 tabs and 3 pages, the tab at index 3 hides all
    // three and shows none.
    if (pages && index < pages->childCount()) pages->GetChild(index)->gameObject().SetActive(true);
}

engine::Transform* ButtonToggle::Strip() const {
    return transform().parent();
}

engine::Transform* ButtonToggle::Pages() const {
    engine::Transform* strip = Strip();
    engine::Transform* holder = strip ? strip->parent() : nullptr;
    // Null when the strip has no parent; Select then changes the tabs only.
    return holder && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
}

} // namespace holdout

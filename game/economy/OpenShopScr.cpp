/*
 * Runs player 1's barricade building between the shop window, the hero and the stock in the
 * controller's BuyArray2. OpenShopWindow toggles the window and records its earlier state, which
 * ConstructCreateButtons then reads to decide whether to fill the list, so they must run in that
 * order. Confirm and cancel pass to the hero while it carries a preview. KindToBuild settles which
 * kind is built, and PreviewSettled takes the unit from stock and brings the construction button
 * back.
 */
#include "game/economy/OpenShopScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/ConstrBtScr.h"
#include "game/economy/PurchaseUi.h"
#include "game/heroes/HeroScr.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/Spells.h"
#include "game/toolkit/UniScrs.h"

namespace holdout {

using engine::GameObject;
namespace ui = PurchaseUi;

HOLDOUT_REFLECT(OpenShopScr) {
    type.Field("ShopWindow", &OpenShopScr::ShopWindow)
        .Field("isEnable", &OpenShopScr::isEnable)
        .Field("Windows", &OpenShopScr::Windows)
        .Field("HeroObj", &OpenShopScr::HeroObj)
        .Field("GeneralObj", &OpenShopScr::GeneralObj)
        .Field("ConstructBt", &OpenShopScr::ConstructBt)
        .Field("ConstructOkBt", &OpenShopScr::ConstructOkBt)
        .Field("ConstructCancelBt", &OpenShopScr::ConstructCancelBt)
        .Field("ConstructButtons", &OpenShopScr::ConstructButtons)
        .Field("_GeneralScr", &OpenShopScr::_GeneralScr)
        .Field("FakeConstructIndex", &OpenShopScr::FakeConstructIndex)
        .Field("NumItems", &OpenShopScr::NumItems);
    type.Op("OpenShopWindow", &OpenShopScr::OpenShopWindow)
        .Op("ConstructCreateButtons", &OpenShopScr::ConstructCreateButtons)
        .Op("ConstructOk", &OpenShopScr::ConstructOk)
        .Op("ConstructCancel", &OpenShopScr::ConstructCancel);
}

void OpenShopScr::Start() {
    Bind();
}

// The confirm and cancel buttons start hidden, and code may reach them before they ever show.
void OpenShopScr::Bind() {
    // Only empty references are looked up, so ones already set are kept and Bind can be called
    // repeatedly.
    if (!HeroObj) HeroObj = world().Find("Hero1Obj");
    if (!GeneralObj) GeneralObj = GlobalControllerObject(world());
    if (!_GeneralScr) _GeneralScr = GlobalController(GeneralObj.get());
}

HeroScr* OpenShopScr::Hero() {
    Bind();
    return HeroObj ? HeroObj->GetComponent<HeroScr>() : nullptr;
}

GameObject* OpenShopScr::ListContainer() const {
    return ui::Child(ui::Child(ShopWindow.get(), 0), 0);
}

// Opening the window closes every other window tagged "Windows" (and the construction window too
// when it carries the tag), then shows or hides it.
void OpenShopScr::OpenShopWindow() {
    Bind();
    if (_GeneralScr) _GeneralScr->Click();
    // Read before the loop below, which may switch this very window off if it carries the tag;
    // read later, an open window would look closed and be opened again.
    isEnable = ShopWindow && ShopWindow->activeSelf();
    Windows.clear();
    for (GameObject* window : world().FindGameObjectsWithTag("Windows")) {
        Windows.emplace_back(window);
        window->SetActive(false);
    }
    if (ShopWindow) ShopWindow->SetActive(!isEnable);
}

void OpenShopScr::ConstructCreateButtons() {
    // True means the window was open and has just been closed, so there is no list to fill.
    if (isEnable) return;
    GameObject* list = ListContainer();
    if (!list) return;
    // Goes from the end so that the indices still to be visited stay valid whenever a child leaves
    // the list. Child 0 is kept.
    for (int i = list->transform().childCount() - 1; i >= 1; --i)
        world().Destroy(&list->transform().GetChild(i)->gameObject());
    NumItems = 0;
    const HeroScr* hero = Hero();
    // By now the old entries are gone and NumItems is 0, so a missing controller or template
    // leaves an empty list.
    if (!_GeneralScr || ConstructButtons.empty() || !ConstructButtons[0]) return;
    for (int i = 0; i < kKinds; ++i) {
        // Kinds beyond the end of the stock array count as out of stock.
        if (static_cast<size_t>(i) >= _GeneralScr->BuyArray2.size() ||
            _GeneralScr->BuyArray2[static_cast<size_t>(i)] <= 0)
            continue;
        GameObject* entry = world().Instantiate(*ConstructButtons[0], {0, 0, 0}, 0);
        if (auto* button = entry->GetComponent<ConstrBtScr>()) {
            // The entry carries its kind, not its place in the row, because kinds out of stock are
            // left out.
            button->BuyIndex = i;
            button->Window = this;
        }
        if (hero && static_cast<size_t>(i) < hero->ItemsToCreate.size() &&
            hero->ItemsToCreate[static_cast<size_t>(i)])
            if (auto* picture =
                    hero->ItemsToCreate[static_cast<size_t>(i)]->GetComponent<engine::SpriteRenderer>())
                ui::SetSprite(ui::Child(entry, 0), picture->sprite);
        engine::Transform& node = entry->transform();
        node.SetParent(&list->transform(), false);
        node.SetLocalPosition({0, 0, 0});
        // Placed by the number of entries made so far, so the row has no gaps: stock {2, 0, 5}
        // puts kind 0 at x = -327 and kind 2 at x = -127.
        if (auto* rect = entry->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({static_cast<float>(NumItems) * kEntryStep + kFirstEntryX, kEntryY});
        node.SetLocalScale({1, 1, 1});
        NumItems += 1;
    }
}

// The click sounds even when the confirm is refused.
void OpenShopScr::ConstructOk() {
    // With no preview in hand there is nothing to confirm, and only the buttons are put back.
    // Otherwise the hero decides, and the stock is left to PreviewSettled.
    HeroScr* hero = Hero();
    if (_GeneralScr) _GeneralScr->Click();
    if (hero && hero->CarriesPreview())
        hero->ConstructOk();
    else
        ShowCarrying(false);
}

void OpenShopScr::ConstructCancel() {
    HeroScr* hero = Hero();
    if (_GeneralScr) _GeneralScr->Click();
    if (hero && hero->CarriesPreview())
        hero->ConstructCancel();
    else
        ShowCarrying(false);
}

// The result may differ from the kind picked, and it is remembered in FakeConstructIndex.
int OpenShopScr::KindToBuild(int picked) {
    FakeConstructIndex = picked;
    // The chance is rolled only when the spell is owned; a pick that is already steel stays the
    // same either way.
    if (_GeneralScr && _GeneralScr->HasSpell(spell::LuckyBuild) && UniScrs::RandomChance(kSteelLuckPercent))
        FakeConstructIndex = kSteelKind;
    return FakeConstructIndex;
}

// The unit taken is always of the kind picked, also when the spell built another.
void OpenShopScr::PreviewSettled(HeroScr&, int picked, GameObject* built) {
    // A null built means nothing was placed, so no unit is taken. With stock {2, 0, 5} and kind 0
    // picked, a building leaves {1, 0, 5} even if steel was built.
    if (built && _GeneralScr && picked >= 0 && static_cast<size_t>(picked) < _GeneralScr->BuyArray2.size()) {
        int& stock = _GeneralScr->BuyArray2[static_cast<size_t>(picked)];
        // Keeps the count from going below zero.
        if (stock > 0) stock -= 1;
    }
    // Runs in every case, so the construction button returns whether or not something was built.
    ShowCarrying(false);
}

void OpenShopScr::ShowCarrying(bool carrying) {
    ui::Show(ConstructBt.get(), !carrying);
    ui::Show(ConstructOkBt.get(), carrying);
    ui::Show(ConstructCancelBt.get(), carrying);
}

} // namespace holdout

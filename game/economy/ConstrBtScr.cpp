/*
 * Shows how many units of one construction kind are left and, on a click, asks the hero to carry a
 * preview of it. ClickBuy needs the hero, the owning OpenShopScr and a stock above zero; once the
 * hero has accepted, it tells the owner, closes the window and removes the entry.
 */
#include "game/economy/ConstrBtScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/economy/OpenShopScr.h"
#include "game/economy/PurchaseUi.h"
#include "game/heroes/HeroScr.h"
#include "game/shell/GeneralScr.h"
#include "game/toolkit/UniScrs.h"

namespace holdout {

using engine::GameObject;
namespace ui = PurchaseUi;

HOLDOUT_REFLECT(ConstrBtScr) {
    type.Field("ItemImage", &ConstrBtScr::ItemImage)
        .Field("BuyIndex", &ConstrBtScr::BuyIndex)
        .Field("Canvas", &ConstrBtScr::Canvas)
        .Field("General", &ConstrBtScr::General)
        .Field("Hero", &ConstrBtScr::Hero)
        .Field("MaxCount", &ConstrBtScr::MaxCount)
        .Field("Window", &ConstrBtScr::Window);
    type.Op("ClickBuy", &ConstrBtScr::ClickBuy).Op("CheckMoney", &ConstrBtScr::CheckMoney);
}

HOLDOUT_REFLECT(ConstrWindScr) {}

void ConstrBtScr::Start() {
    General = GlobalControllerObject(world());
    Hero = world().Find("Hero1Obj");
    Canvas = world().Find("Canvas");
    ui::SetSprite(ui::Child(&gameObject(), 0), ItemImage);
    CheckMoney();
    InvokeRepeating("CheckMoney", kCountEvery, kCountEvery);
}

int ConstrBtScr::Stock() const {
    const GeneralScr* general = GlobalController(General.get());
    // A missing controller or an index outside the array counts as no stock, so the label reads 0
    // and a click is refused.
    if (!general || BuyIndex < 0 || static_cast<size_t>(BuyIndex) >= general->BuyArray2.size()) return 0;
    return general->BuyArray2[static_cast<size_t>(BuyIndex)];
}

void ConstrBtScr::CheckMoney() {
    ui::SetText(ui::Child(&gameObject(), 1), std::to_string(Stock()));
}

OpenShopScr* ConstrBtScr::Owner() {
    // An owner already set is kept; the search under the canvas runs only without one, and its
    // result is remembered.
    if (!Window && Canvas)
        if (GameObject* button = UniScrs::FindObject(Canvas.get(), "ConstructBt"))
            Window = button->GetComponent<OpenShopScr>();
    return Window.get();
}

// The stock is checked at the click itself: an entry made earlier may list a kind used up since.
void ConstrBtScr::ClickBuy() {
    HeroScr* hero = Hero ? Hero->GetComponent<HeroScr>() : nullptr;
    OpenShopScr* owner = Owner();
    if (!hero || !owner || Stock() <= 0) return;
    hero->SetConstructFor(BuyIndex, *owner);
    // The hero's ConstructOwner tells whether the request was taken. If it is not this owner, the
    // window stays open and the entry can be picked again.
    if (hero->ConstructOwner.get() != owner) return;
    owner->ShowCarrying(true);
    engine::Transform* window = &transform();
    // The climb also stops at the top of a shallower hierarchy; window is then null and nothing is
    // hidden.
    for (int up = 0; up < kWindowAbove && window; ++up) window = window->parent();
    if (window) window->gameObject().SetActive(false);
    world().Destroy(&gameObject());
}

} // namespace holdout

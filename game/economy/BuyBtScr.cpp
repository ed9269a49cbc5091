/*
 * Sells a one-time item by setting its entry in the controller's BuyArray from 0 to 1. The button
 * has two looks: CheckMoney keeps it buyable or not while the entry is 0, and CheckIfBuyed
 * switches it to the bought look once it is not. Start needs the controller before either check,
 * and both run there so that an item already owned shows as bought from the beginning.
 */
#include "game/economy/BuyBtScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/economy/PurchaseUi.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/SoundList.h"

namespace holdout {

namespace ui = PurchaseUi;

HOLDOUT_REFLECT(BuyBtScr) {
    type.Field("ItemImage", &BuyBtScr::ItemImage)
        .Field("Cost", &BuyBtScr::Cost)
        .Field("BuyIndex", &BuyBtScr::BuyIndex)
        .Field("StartColor", &BuyBtScr::StartColor)
        .Field("Particles", &BuyBtScr::Particles)
        .Field("General", &BuyBtScr::General);
    type.Op("ClickBuy", &BuyBtScr::ClickBuy)
        .Op("CheckMoney", &BuyBtScr::CheckMoney)
        .Op("CheckIfBuyed", &BuyBtScr::CheckIfBuyed);
}

void BuyBtScr::Start() {
    ui::SetSprite(ui::Child(&gameObject(), kPicture), ItemImage);
    ui::SetText(ui::Child(&gameObject(), kPrice), ui::PriceText(Cost));
    General = GlobalControllerObject(world());
    CheckIfBuyed();
    CheckMoney();
    InvokeRepeating("CheckMoney", kCheckEvery, kCheckEvery);
}

GeneralScr* BuyBtScr::Controller() const {
    return GlobalController(General.get());
}

int* BuyBtScr::Owned() const {
    GeneralScr* general = Controller();
    // A non-null result also proves that the controller exists, which is why the callers use
    // Controller() unchecked after testing it.
    if (!general || BuyIndex < 0 || static_cast<size_t>(BuyIndex) >= general->BuyArray.size()) return nullptr;
    return &general->BuyArray[static_cast<size_t>(BuyIndex)];
}

void BuyBtScr::CheckIfBuyed() {
    const int* owned = Owned();
    // Nothing here turns the bought look back, so a missing or zero entry leaves the button as it
    // is.
    if (!owned || *owned == 0) return;
    ui::Show(ui::Child(&gameObject(), kBoughtMark), true);
    ui::Show(ui::Child(&gameObject(), kPrice), false);
    ui::SetInteractable(&gameObject(), false);
}

void BuyBtScr::CheckMoney() {
    const int* owned = Owned();
    // An owned item is left to CheckIfBuyed; otherwise the repeated refresh would work on a button
    // already marked as bought.
    if (!owned || *owned != 0) return;
    ui::ShowBuyable(&gameObject(), ui::Child(&gameObject(), kPrice), Controller()->Money >= Cost, StartColor);
}

// The money and the flag are checked at the click itself: the refresh may be a second old, and a
// weapon is paid for once.
void BuyBtScr::ClickBuy() {
    int* owned = Owned();
    if (!owned || *owned != 0 || Controller()->Money < Cost) return;
    ui::Effect(Particles, gameObject(), &gameObject());
    Controller()->Money -= Cost;
    *owned = 1;
    Controller()->PlaySound(SoundList::Purchase);
    CheckIfBuyed();
}

} // namespace holdout

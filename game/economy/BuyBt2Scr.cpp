/*
 * Sells units into the controller's BuyArray2, one a click, and keeps the button in step with the
 * money and the stock. Start finds the controller before its first CheckMoney, which is then
 * repeated, while Update rewrites the count. They reach the number through Stock, where null means
 * no controller or an index outside the array.
 */
#include "game/economy/BuyBt2Scr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/economy/PurchaseUi.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/SoundList.h"

namespace holdout {

namespace ui = PurchaseUi;

HOLDOUT_REFLECT(BuyBt2Scr) {
    type.Field("ItemImage", &BuyBt2Scr::ItemImage)
        .Field("Cost", &BuyBt2Scr::Cost)
        .Field("BuyIndex", &BuyBt2Scr::BuyIndex)
        .Field("StartColor", &BuyBt2Scr::StartColor)
        .Field("MaxCount", &BuyBt2Scr::MaxCount)
        .Field("Particles", &BuyBt2Scr::Particles)
        .Field("General", &BuyBt2Scr::General);
    type.Op("ClickBuy", &BuyBt2Scr::ClickBuy).Op("CheckMoney", &BuyBt2Scr::CheckMoney);
}

void BuyBt2Scr::Start() {
    ui::SetSprite(ui::Child(&gameObject(), kPicture), ItemImage);
    ui::SetText(ui::Child(&gameObject(), kPrice), ui::PriceText(Cost));
    General = GlobalControllerObject(world());
    CheckMoney();
    InvokeRepeating("CheckMoney", kCheckEvery, kCheckEvery);
}

GeneralScr* BuyBt2Scr::Controller() const {
    return GlobalController(General.get());
}

int* BuyBt2Scr::Stock() const {
    GeneralScr* general = Controller();
    if (!general || BuyIndex < 0 || static_cast<size_t>(BuyIndex) >= general->BuyArray2.size())
        return nullptr;
    return &general->BuyArray2[static_cast<size_t>(BuyIndex)];
}

void BuyBt2Scr::CheckMoney() {
    const GeneralScr* general = Controller();
    const int* stock = Stock();
    // With MaxCount 10, a stock of 9 still has room and 10 is full. Being full blocks the button
    // whatever the money, and it alone decides the full mark.
    const bool full = stock && *stock >= MaxCount;
    // Stock is null whenever the controller is, so testing it first keeps general from being read
    // through a null pointer.
    const bool blocked = !stock || general->Money < Cost || full;
    ui::ShowBuyable(&gameObject(), ui::Child(&gameObject(), kPrice), !blocked, StartColor);
    ui::Show(ui::Child(&gameObject(), kFullMark), full);
}

void BuyBt2Scr::Update() {
    if (const int* stock = Stock()) ui::SetText(ui::Child(&gameObject(), kCount), std::to_string(*stock));
}

// The money and the room are checked at the click itself: the refresh may be a second old.
void BuyBt2Scr::ClickBuy() {
    GeneralScr* general = Controller();
    int* stock = Stock();
    if (!stock || general->Money < Cost || *stock >= MaxCount) return;
    ui::Effect(Particles, gameObject(), &gameObject());
    general->Money -= Cost;
    *stock += 1;
    // Refreshes now, so that a purchase that spends the last money or fills the stock shows
    // without waiting for the next repeat.
    CheckMoney();
    general->PlaySound(SoundList::Purchase);
}

} // namespace holdout

/*
 * Sells ammunition for one weapon slot of one hero. Buyable is the single test behind both the
 * button's look, renewed every frame through CheckMoney, and the purchase itself, so the two
 * follow the same rule.
 */
#include "game/economy/BuyAmmoBtScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/economy/PurchaseUi.h"
#include "game/heroes/HeroScr.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/SoundList.h"

namespace holdout {

namespace ui = PurchaseUi;

HOLDOUT_REFLECT(BuyAmmoBtScr) {
    type.Field("Cost", &BuyAmmoBtScr::Cost)
        .Field("BuyIndex", &BuyAmmoBtScr::BuyIndex)
        .Field("AmmoToBuy", &BuyAmmoBtScr::AmmoToBuy)
        .Field("StartColor", &BuyAmmoBtScr::StartColor)
        .Field("Particles", &BuyAmmoBtScr::Particles)
        .Field("General", &BuyAmmoBtScr::General)
        .Field("Hero", &BuyAmmoBtScr::Hero)
        .Field("HeroNumber", &BuyAmmoBtScr::HeroNumber)
        .Field("ImageOn", &BuyAmmoBtScr::ImageOn)
        .Field("ImageOff", &BuyAmmoBtScr::ImageOff);
    type.Op("ClickBuy", &BuyAmmoBtScr::ClickBuy).Op("CheckMoney", &BuyAmmoBtScr::CheckMoney);
}

void BuyAmmoBtScr::Start() {
    ui::SetText(ui::Child(&gameObject(), kPrice), ui::Number(Cost));
    General = GlobalControllerObject(world());
    // Any HeroNumber but 1 means the second hero, here and in Purse.
    Hero = world().Find(HeroNumber == 1 ? "Hero1Obj" : "Hero2Obj");
    CheckMoney();
}

void BuyAmmoBtScr::Update() {
    CheckMoney();
}

float* BuyAmmoBtScr::Purse() const {
    GeneralScr* general = GlobalController(General.get());
    if (!general) return nullptr;
    // A pointer to the controller's own field, so that ClickBuy can take the cost straight from
    // it.
    return HeroNumber == 1 ? &general->Money : &general->Money2;
}

HeroScr* BuyAmmoBtScr::BuyingHero() const {
    return Hero ? Hero->GetComponent<HeroScr>() : nullptr;
}

bool BuyAmmoBtScr::Buyable() const {
    const float* purse = Purse();
    const HeroScr* hero = BuyingHero();
    // A negative index must be refused before the cast, which would turn it into a huge slot
    // number.
    if (!purse || !hero || BuyIndex < 0) return false;
    const size_t slot = static_cast<size_t>(BuyIndex);
    return *purse >= Cost && slot < hero->WeaponAmmo.size() && slot < hero->WeaponMaxAmmo.size() &&
           hero->WeaponAmmo[slot] < hero->WeaponMaxAmmo[slot];
}

void BuyAmmoBtScr::CheckMoney() {
    // Written again on each check, so a changed Cost shows at once.
    ui::SetText(ui::Child(&gameObject(), kPrice), ui::Number(Cost));
    const bool buyable = Buyable();
    ui::SetSprite(&gameObject(), buyable ? ImageOn : ImageOff);
    ui::ShowBuyable(&gameObject(), ui::Child(&gameObject(), kPrice), buyable, StartColor);
}

// The money and the room in the reserve are checked at the click itself. The pack is not cut to
// the reserve's cap.
void BuyAmmoBtScr::ClickBuy() {
    // Passing this test also proves that the purse, the hero and the slot exist, which the lines
    // below use without asking again.
    if (!Buyable()) return;
    ui::Effect(Particles, gameObject(), &gameObject());
    *Purse() -= Cost;
    HeroScr* hero = BuyingHero();
    // With 90 rounds, a cap of 100 and a pack of 30 the reserve ends at 120; Buyable then refuses
    // until it falls below 100.
    hero->WeaponAmmo[static_cast<size_t>(BuyIndex)] += AmmoToBuy;
    hero->CheckWeaponImageObj();
    GlobalController(General.get())->PlaySound(SoundList::Purchase);
}

} // namespace holdout

/*
 * Sells from a panel of child objects by writing straight into the controller's per-player fields.
 * Small accessors pick player 1's or player 2's field by PlayerNumber, so the buying code is the
 * same for both. A weapon sale is finished within one call, whereas a barricade sale takes the
 * price first, notes it as a refund and stays open until PreviewSettled keeps or returns it.
 * Update copies the purse into Money and repaints the weapon offer each frame. The panel's visible
 * state is kept in its children alone, which is why opening, closing and placing all work by
 * showing and hiding them.
 */
#include "game/economy/ShopScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/economy/PurchaseUi.h"
#include "game/heroes/HeroScr.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/SoundList.h"

#include <numeric>

namespace holdout {

using engine::GameObject;
namespace ui = PurchaseUi;

HOLDOUT_REFLECT(ShopScr) {
    type.Field("PlayerNumber", &ShopScr::PlayerNumber)
        .Field("WeaponsSprites", &ShopScr::WeaponsSprites)
        .Field("WeaponCost", &ShopScr::WeaponCost)
        .Field("WeaponLevel", &ShopScr::WeaponLevel)
        .Field("ImageOn", &ShopScr::ImageOn)
        .Field("ImageOff", &ShopScr::ImageOff)
        .Field("Hero", &ShopScr::Hero)
        .Field("General", &ShopScr::General)
        .Field("StartColor", &ShopScr::StartColor)
        .Field("Galka", &ShopScr::Galka)
        .Field("Money", &ShopScr::Money)
        .Field("Particles", &ShopScr::Particles)
        .Field("TypeBar", &ShopScr::TypeBar)
        .Field("CreatedBar", &ShopScr::CreatedBar);
    // Start hands the names of the two weapon checks to Invoke as text, so renaming either op
    // means changing it there too.
    type.Op("ShowShop", &ShopScr::ShowShop)
        .Op("ConstructOk", &ShopScr::ConstructOk)
        .Op("ConstructCancel", &ShopScr::ConstructCancel)
        .Op("BuyWeapon", &ShopScr::BuyWeapon)
        .Op("CheckWeaponLevel1", &ShopScr::CheckWeaponLevel1)
        .Op("CheckWeaponLevel2", &ShopScr::CheckWeaponLevel2);
}

// A partner plays hero 2 when player 2 is not there: its panel goes, as nobody could confirm what
// it bought, and the partners spend the purse by themselves.
void ShopScr::Start() {
    General = GlobalControllerObject(world());
    // PanelHero reads this reference, so it has to be set before the bot test below.
    Hero = world().Find(PlayerNumber == 1 ? "Hero1Obj" : "Hero2Obj");
    if (HeroScr* hero = PanelHero(); hero && hero->isBot) {
        gameObject().SetActive(false);
        return;
    }
    Invoke(PlayerNumber == 1 ? "CheckWeaponLevel1" : "CheckWeaponLevel2", kWeaponCheckAfter);
    // The label's colour is saved before a refresh can turn it red, because ShowOffer gives this
    // colour back to every buyable offer.
    StartColor = ui::TextColor(Part(kWeaponPrice));
    // Children 1 to 6 and 9 to 14 are hidden. The shop button at 0 stays, since it opens the
    // panel.
    for (int i = kWeaponOffer; i <= kBarricadeCoin; ++i) ui::Show(Part(i), false);
    for (int i = kTurretOffer; i <= kFactoryCoin; ++i) ui::Show(Part(i), false);
}

GeneralScr* ShopScr::Controller() const {
    return GlobalController(General.get());
}

HeroScr* ShopScr::PanelHero() const {
    return Hero ? Hero->GetComponent<HeroScr>() : nullptr;
}

// Points into the controller, so a write through it changes the player's real balance; Money is
// only a copy. Null without a controller, which callers must rule out before they dereference it.
float* ShopScr::Purse() const {
    GeneralScr* general = Controller();
    if (!general) return nullptr;
    return PlayerNumber == 1 ? &general->Money : &general->Money2;
}

float ShopScr::PlayerMoney() const {
    const float* purse = Purse();
    return purse ? *purse : 0;
}

// The price of the preview being placed, held until it is settled, and 0 once that is done.
int* ShopScr::Refund() const {
    GeneralScr* general = Controller();
    if (!general) return nullptr;
    return PlayerNumber == 1 ? &general->ReturnMoney1 : &general->ReturnMoney2;
}

int* ShopScr::PendingKind() const {
    GeneralScr* general = Controller();
    if (!general) return nullptr;
    return PlayerNumber == 1 ? &general->TypeOfBarricade1 : &general->TypeOfBarricade2;
}

// One flag per weapon, in the order of WeaponCost; BuyWeapon sets a flag to 1.
std::vector<int>* ShopScr::WeaponsOwned() const {
    GeneralScr* general = Controller();
    if (!general) return nullptr;
    return PlayerNumber == 1 ? &general->BuyArray : &general->BuyArray3;
}

GameObject* ShopScr::Part(int index) const {
    return ui::Child(&gameObject(), index);
}

// The weapon offer stands for the whole panel: ShowOffers leaves it alone during a placement, so
// the panel still counts as open then.
bool ShopScr::IsOpen() const {
    const GameObject* offer = Part(kWeaponOffer);
    return offer && offer->activeSelf();
}

// The owner is compared with this panel, so a preview the hero carries for someone else does not
// count.
bool ShopScr::IsPlacing() const {
    const HeroScr* hero = PanelHero();
    return hero && hero->ConstructOwner.get() == this;
}

void ShopScr::ShowOffer(int offer, int priceLabel, bool buyable) {
    ui::SetInteractable(Part(offer), buyable);
    ui::SetSprite(Part(offer), buyable ? ImageOn : ImageOff);
    ui::SetTextColor(Part(priceLabel), buyable ? StartColor : ui::kRefused);
}

void ShopScr::ShowOffers(bool on) {
    for (int i : {kBarricadeOffer, kBarricadePrice, kBarricadeCoin}) ui::Show(Part(i), on);
    for (int i = kTurretOffer; i <= kFactoryCoin; ++i) ui::Show(Part(i), on);
}

void ShopScr::EndPlacing() {
    ui::Show(Part(kConfirm), false);
    ui::Show(Part(kCancel), false);
    ShowOffers(true);
}

// The sum of the flags is the number of weapons bought. With flags 1, 1, 0, 0, 0 and WeaponLevel
// at 0 the next offer becomes index 2, which costs 350 by default.
void ShopScr::CheckWeaponLevel1() {
    if (GeneralScr* general = Controller())
        WeaponLevel += std::accumulate(general->BuyArray.begin(), general->BuyArray.end(), 0);
}

void ShopScr::CheckWeaponLevel2() {
    if (GeneralScr* general = Controller())
        WeaponLevel += std::accumulate(general->BuyArray3.begin(), general->BuyArray3.end(), 0);
}

void ShopScr::Update() {
    // Read before the refresh, which judges the price by this copy.
    Money = PlayerMoney();
    RefreshWeaponOffer();
}

// With the default costs, level 2 and 300 in the purse, the price 350 is shown red and the button
// refuses; at exactly 350 it can be bought.
void ShopScr::RefreshWeaponOffer() {
    GameObject* offer = Part(kWeaponOffer);
    if (WeaponLevel >= 0 && WeaponLevel < static_cast<int>(WeaponCost.size())) {
        const size_t k = static_cast<size_t>(WeaponLevel);
        if (k < WeaponsSprites.size()) ui::SetSprite(ui::Child(offer, 0), WeaponsSprites[k]);
        ui::SetText(Part(kWeaponPrice), std::to_string(WeaponCost[k]));
        ShowOffer(kWeaponOffer, kWeaponPrice, Money >= static_cast<float>(WeaponCost[k]));
        return;
    }
    // No offer is left, as at level 5 with five prices. ShowShop shows the price and coin again on
    // opening, so they are hidden here on every refresh.
    ui::SetTextColor(Part(kWeaponPrice), StartColor);
    ui::SetSprite(ui::Child(offer, 0), Galka);
    ui::Show(Part(kWeaponPrice), false);
    ui::Show(Part(kWeaponCoin), false);
    ui::SetInteractable(offer, false);
}

// The price and the offers left are checked at the click itself, not trusted to a refresh that
// may be a frame old.
void ShopScr::BuyWeapon() {
    Money = PlayerMoney();
    std::vector<int>* owned = WeaponsOwned();
    // A list of owned weapons exists only with a controller, so Purse() can be dereferenced
    // further down.
    if (!owned || WeaponLevel < 0 || WeaponLevel >= static_cast<int>(WeaponCost.size())) return;
    const int price = WeaponCost[static_cast<size_t>(WeaponLevel)];
    if (Money < static_cast<float>(price)) return;
    if (static_cast<size_t>(WeaponLevel) < owned->size()) (*owned)[static_cast<size_t>(WeaponLevel)] = 1;
    *Purse() -= static_cast<float>(price);
    Money = PlayerMoney();
    WeaponLevel += 1;
    // The level has already gone up, so the hero gets the sold offer's index plus one: buying
    // offer 0 sets Weapon to 1.
    if (HeroScr* hero = PanelHero()) {
        hero->Weapon = WeaponLevel;
        hero->ChangeWeapon();
    }
    if (GameObject* button = Part(kWeaponOffer)) ui::Effect(Particles, *button, button);
    if (GeneralScr* general = Controller()) general->PlaySound(SoundList::Purchase);
}

// A preview already carried is dropped first, so that its own price (if this panel sold it) comes
// back before this one is recorded.
void ShopScr::BuyBarricade(int BarricadeIndex, int BarricadeCost) {
    Money = PlayerMoney();
    HeroScr* hero = PanelHero();
    // The price must be covered before a carried preview is dropped: its refund does not count,
    // and a refused click leaves that preview in place.
    if (!hero || !Purse() || Money < static_cast<float>(BarricadeCost)) return;
    if (hero->CarriesPreview()) hero->ConstructCancel();
    *Purse() -= static_cast<float>(BarricadeCost);
    // The price is now out of the purse and is noted as the refund before the hero is involved,
    // because PreviewSettled pays back whatever stands there. With 500 in the purse and a cost of
    // 120, the purse holds 380 and the refund 120; dropping the preview restores 500.
    Money = PlayerMoney();
    *Refund() = BarricadeCost;
    *PendingKind() = BarricadeIndex;
    if (GameObject* offer = Part(kBarricadeOffer)) {
        engine::Transform* parent = transform().parent();
        ui::Effect(Particles, *offer, parent ? &parent->gameObject() : nullptr);
    }
    GeneralScr* general = Controller();
    general->PlaySound(SoundList::Purchase);
    hero->SetConstructFor(BarricadeIndex, *this);
    // Whether the hero took the preview is read from its ConstructOwner. If it did not, the sale
    // is undone here and the offers stay as they are.
    if (!IsPlacing()) {
        // The hero has no preview of that kind: nothing was handed over.
        *Purse() += static_cast<float>(BarricadeCost);
        *Refund() = 0;
        return;
    }
    ui::Show(Part(kConfirm), true);
    ui::Show(Part(kCancel), true);
    ShowOffers(false);
}

// A null `built` means the preview was dropped, so the refund returns to the purse; otherwise the
// price is kept. The refund is cleared either way, so the same price cannot be paid back twice.
void ShopScr::PreviewSettled(HeroScr&, int picked, GameObject* built) {
    if (int* refund = Refund()) {
        if (built == nullptr) *Purse() += static_cast<float>(*refund);
        *refund = 0;
    }
    if (built != nullptr) {
        CreatedBar = built;
        TypeBar = picked;
    }
    Money = PlayerMoney();
    EndPlacing();
}

// Whatever the hero carries is what the player sees in front of it; with nothing left to build
// the buttons simply go back.
void ShopScr::ConstructOk() {
    HeroScr* hero = PanelHero();
    // With a preview the buttons are not switched here: EndPlacing is then left to PreviewSettled.
    if (hero && hero->CarriesPreview())
        hero->ConstructOk();
    else
        EndPlacing();
}

void ShopScr::ConstructCancel() {
    if (GeneralScr* general = Controller()) general->Click();
    HeroScr* hero = PanelHero();
    if (hero && hero->CarriesPreview())
        hero->ConstructCancel();
    else
        EndPlacing();
}

void ShopScr::ShowShop() {
    if (GeneralScr* general = Controller()) general->Click();
    if (!IsOpen()) {
        for (int i = kWeaponOffer; i <= kBarricadeCoin; ++i) ui::Show(Part(i), true);
        for (int i = kTurretOffer; i <= kFactoryCoin; ++i) ui::Show(Part(i), true);
        return;
    }
    // Closing during a placement drops the preview and gives the price back.
    if (IsPlacing()) PanelHero()->ConstructCancel();
    // Hiding comes last because PreviewSettled ends by showing the offers again. The range has no
    // gap, so confirm and cancel are hidden too.
    for (int i = kWeaponOffer; i <= kFactoryCoin; ++i) ui::Show(Part(i), false);
}

} // namespace holdout

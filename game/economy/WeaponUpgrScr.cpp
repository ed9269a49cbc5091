/*
 * Draws one upgrade row from the controller's tables and keeps the level and price that the buy
 * button charges by. CheckLevel copies the level, works out Cost from it and repaints picture,
 * price, stars and damage bonus. CheckCost then compares that Cost with the diamonds, so it has to
 * run second. Both do nothing until Start has found the controller, and both can be run again
 * after a purchase.
 */
#include "game/economy/WeaponUpgrScr.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/ini_get.h"
#include "game/toolkit/UniScrs.h"

#include <cmath>

namespace holdout {

using engine::GameObject;

HOLDOUT_REFLECT(WeaponUpgrScr) {
    type.Field("TypeWeapon", &WeaponUpgrScr::TypeWeapon);
    type.Field("level", &WeaponUpgrScr::level);
    type.Field("StarOn", &WeaponUpgrScr::StarOn);
    type.Field("StarOff", &WeaponUpgrScr::StarOff);
    type.Field("WeaponSprite", &WeaponUpgrScr::WeaponSprite);
    type.Field("StartCost", &WeaponUpgrScr::StartCost);
    type.Field("CostKoef", &WeaponUpgrScr::CostKoef);
    type.Field("Cost", &WeaponUpgrScr::Cost);
    type.Field("Particle", &WeaponUpgrScr::Particle);
    type.Field("_GeneralScr", &WeaponUpgrScr::_GeneralScr);
    type.Op("CheckLevel", &WeaponUpgrScr::CheckLevel);
    type.Op("CheckCost", &WeaponUpgrScr::CheckCost);
}

namespace {
constexpr int kFrameChild = 0;
// The stars fill children 1 to kMaxLevel, right up to the buy button at 6. A higher kMaxLevel
// would make the star loop paint over that button unless the children move as well.
constexpr int kFirstStar = 1;
constexpr int kBuyChild = 6;
constexpr int kDamageChild = 8;
// The word before the damage bonus.
const char* const kDamageText = "174";
const engine::Color kUnaffordable{1, 0, 0, 1};
const engine::Color kAffordable{1, 1, 1, 1};

// A missing child or one without an Image is passed over.
void ShowPicture(GameObject* holder, const engine::Asset<engine::Sprite>& sprite) {
    if (auto* image = holder ? holder->GetComponent<engine::Image>() : nullptr) image->sprite = sprite;
}
engine::Text* Label(GameObject* holder) {
    return holder ? holder->GetComponent<engine::Text>() : nullptr;
}
} // namespace

// With a start cost of 20 and a factor of 0.2, level 0 costs 20 and level 3 costs 20 + 12 = 32.
// With 25 and 0.15, level 1 adds 3.75, cut to 3, and costs 28.
int WeaponUpgrScr::Price(int startCost, float costKoef, int level) {
    const float growth = costKoef * static_cast<float>(startCost) * static_cast<float>(level);
    return startCost + static_cast<int>(std::trunc(growth));
}

void WeaponUpgrScr::Start() {
    _GeneralScr = GlobalController(world());
    if (!_GeneralScr) {
        engine::Log::WarningOnce("WeaponUpgrScr.GeneralObj", "WeaponUpgrScr on '" + gameObject().name() +
                                                                 "': no controller on \"GeneralObj\"");
        return;
    }
    CheckLevel();
    CheckCost();
}

void WeaponUpgrScr::CheckLevel() {
    if (!_GeneralScr) return;
    const std::vector<int>& levels = _GeneralScr->WeaponsLevelsArray;
    // A weapon the table does not reach yet counts as level 0, so a short table is not an error.
    level = TypeWeapon >= 0 && TypeWeapon < static_cast<int>(levels.size())
                ? levels[static_cast<size_t>(TypeWeapon)]
                : 0;
    ShowPicture(UniScrs::Child(&gameObject(), {kFrameChild, 0}), WeaponSprite);
    Cost = Price(StartCost, CostKoef, level);
    if (engine::Text* price = Label(UniScrs::Child(&gameObject(), {kBuyChild, 0})))
        price->text = std::to_string(Cost);
    // At level 3, children 1 to 3 get StarOn and children 4 and 5 get StarOff.
    for (int star = 1; star <= kMaxLevel; ++star)
        ShowPicture(UniScrs::Child(&gameObject(), {kFirstStar + star - 1}), star <= level ? StarOn : StarOff);
    ShowDamageBonus();
}

// "Damage +50%": what the upgrades bought add to the weapon's base damage.
void WeaponUpgrScr::ShowDamageBonus() {
    // Uses the controller untested, because CheckLevel, which calls this, has already returned
    // without one.
    engine::Text* label = Label(UniScrs::Child(&gameObject(), {kDamageChild}));
    if (!label) return;
    const std::vector<float>& koefs = _GeneralScr->WeaponsDmgKoefArray;
    const float koef = TypeWeapon >= 0 && TypeWeapon < static_cast<int>(koefs.size())
                           ? koefs[static_cast<size_t>(TypeWeapon)]
                           : 0;
    // Rounded rather than cut, so a float product just below a whole number does not lose a
    // percent: level 3 with 0.1 gives 30.
    const int percent = static_cast<int>(std::lround(static_cast<float>(level) * koef * 100));
    const std::string word =
        ini_get::LanguageText(_GeneralScr->language.get(), _GeneralScr->lang_os, kDamageText);
    label->text = word + " +" + std::to_string(percent) + "%";
}

void WeaponUpgrScr::CheckCost() {
    if (!_GeneralScr) return;
    GameObject* buy = UniScrs::Child(&gameObject(), {kBuyChild});
    if (!buy) return;
    // A full row loses its button and with it the price label, which is the button's child.
    // Nothing here shows the button again.
    if (level >= kMaxLevel) {
        buy->SetActive(false);
        return;
    }
    // An exact balance is enough. This only sets how the button looks and reacts; WeaponUpgrBuyScr
    // tests the balance again at the click.
    const bool affordable = Cost <= _GeneralScr->Almazes;
    if (auto* button = buy->GetComponent<engine::Button>()) button->interactable = affordable;
    if (engine::Text* price = Label(UniScrs::Child(buy, {0})))
        price->color = affordable ? kAffordable : kUnaffordable;
}

} // namespace holdout

/*
 * Turns a click into one weapon upgrade, taking diamonds from the controller and raising that
 * weapon's entry in its level table. The row beside the button supplies the weapon, the price and
 * the picture. The row is brought up to date before the checks, and the rows are refreshed once
 * the purchase is stored.
 */
#include "game/economy/WeaponUpgrBuyScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/economy/DiamondPurchase.h"
#include "game/economy/WeaponUpgrScr.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/SoundList.h"

namespace holdout {

using engine::GameObject;

HOLDOUT_REFLECT(WeaponUpgrBuyScr) {
    type.Field("_GeneralScr", &WeaponUpgrBuyScr::_GeneralScr);
    type.Field("_WeaponUpgrScr", &WeaponUpgrBuyScr::_WeaponUpgrScr);
    type.Op("Buy", &WeaponUpgrBuyScr::Buy);
}

void WeaponUpgrBuyScr::Start() {
    FindParts();
}

void WeaponUpgrBuyScr::FindParts() {
    _GeneralScr = GlobalController(world());
    engine::Transform* row = transform().parent();
    _WeaponUpgrScr = row ? row->gameObject().GetComponent<WeaponUpgrScr>() : nullptr;
}

void WeaponUpgrBuyScr::Buy() {
    // A click can come before this button's first frame (a key pressed as the screen opens).
    if (!_GeneralScr || !_WeaponUpgrScr) FindParts();
    if (!_GeneralScr || !_WeaponUpgrScr) return;
    WeaponUpgrScr& row = *_WeaponUpgrScr;
    // The button's state may be a frame old; the balance and the level are what count.
    row.CheckLevel();
    if (row.TypeWeapon < 0 || row.level >= WeaponUpgrScr::kMaxLevel || _GeneralScr->Almazes < row.Cost)
        return;

    // Cost still belongs to the old level here; the next CheckLevel raises it.
    _GeneralScr->Almazes -= row.Cost;
    std::vector<int>& levels = _GeneralScr->WeaponsLevelsArray;
    // A short table is filled up with zeros: for weapon 4 and three entries it grows to five, and
    // the new last entry then becomes 1.
    if (row.TypeWeapon >= static_cast<int>(levels.size()))
        levels.resize(static_cast<size_t>(row.TypeWeapon) + 1);
    levels[static_cast<size_t>(row.TypeWeapon)] += 1;
    _GeneralScr->PlaySound(SoundList::Purchase);
    // Stored after both the balance and the level have changed, so the two match.
    StoreDiamondPurchase(*_GeneralScr, "WeaponsLevelsArray", levels);
    if (engine::Transform* picture = row.transform().GetChild(0); picture && row.Particle)
        SparkleAt(*row.Particle, picture->position());
    engine::Transform* rows = row.transform().parent();
    if (!rows) {
        row.CheckLevel();
        row.CheckCost();
        return;
    }
    // All rows draw on one balance, so this purchase can make another row too dear. CheckLevel
    // goes first because CheckCost uses the level and Cost it sets.
    for (int i = 0; i < rows->childCount(); ++i)
        if (auto* other = rows->GetChild(i)->gameObject().GetComponent<WeaponUpgrScr>()) {
            other->CheckLevel();
            other->CheckCost();
        }
}

} // namespace holdout

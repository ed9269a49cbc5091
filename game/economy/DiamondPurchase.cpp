/*
 * Hands over the progress array, then the balance as general holds it at that moment, and saves
 * last.
 */
#include "game/economy/DiamondPurchase.h"

#include "engine/data/SettingsStore.h"
#include "game/shell/GeneralScr.h"
#include "game/toolkit/UniScrs.h"

namespace holdout {

void StoreDiamondPurchase(const GeneralScr& general, const std::string& arrayKey,
                          const std::vector<int>& array) {
    UniScrs::StoredIntArraySet(arrayKey, array);
    auto& store = engine::SettingsStore::Get();
    store.SetInt("Almazes", general.Almazes);
    store.Save();
}

} // namespace holdout

#include "game/economy/DiamondPurchase.h"

#include "engine/core/World.h"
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

void SparkleAt(const engine::GameObject& effect, engine::Vec3 position) {
    engine::World& world = engine::World::Current();
    engine::GameObject* sparkle = world.Instantiate(effect, position, 0);
    if (engine::GameObject* canvas = world.Find("Canvas"))
        sparkle->transform().SetParent(&canvas->transform());
    // An interface element places itself from its layout when it is made; set afresh, the
    // position counts as a move of it.
    sparkle->transform().SetPosition(position);
}

} // namespace holdout

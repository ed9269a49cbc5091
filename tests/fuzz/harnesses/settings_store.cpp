// The player's settings file read as the game starts: the store, then the controller's reads of
// the balance and its stored arrays, grown to their lengths.
#include "engine/data/SettingsStore.h"
#include "game/toolkit/UniScrs.h"
#include "tests/fuzz/FuzzHarness.h"

HOLDOUT_FUZZ_HARNESS(settings_store) {
    auto& store = engine::SettingsStore::Get();
    store.SetFile(holdout::fuzz::WriteData("store/settings.json", input));
    (void)store.GetInt("Almazes", 0);
    (void)store.GetInt("CountRuns", 1);
    (void)store.GetString("Language");
    for (const char* array : {"SpellsArray", "LevelsArray", "WeaponsLevelsArray"}) {
        holdout::UniScrs::StoredIntArrayInit(array, 30);
        (void)holdout::UniScrs::StoredIntArrayGet(array);
    }
}

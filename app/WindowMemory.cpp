/*
 * Carries the window's placement from one run to the next through the shared settings store.
 * Recall overwrites the caller's options only where the stored numbers pass a range check, so the
 * values already there stand otherwise; Remember writes the same keys and saves them. Size and
 * position are judged apart, so a bad one does not cost the other.
 */
#include "app/WindowMemory.h"

#include "engine/data/SettingsStore.h"
#include "game/shell/GameOptions.h"

namespace holdout {

namespace {
constexpr const char* kX = "WindowX";
constexpr const char* kY = "WindowY";
constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";
// Sizes a window can have; anything else in the store is damaged.
constexpr int kSmallest = 64;
constexpr int kLargest = 16384;
// A window placed this far off any screen could not be found again.
constexpr int kFarthest = 100000;

bool Sensible(int size) {
    return size >= kSmallest && size <= kLargest;
}
} // namespace

void WindowMemory::Recall(engine::WindowOptions& window) {
    const engine::SettingsStore& store = engine::SettingsStore::Get();
    const int width = store.GetInt(kWidth, 0), height = store.GetInt(kHeight, 0);
    // Both must pass or neither is used: a missing key reads as 0 and fails, and 800 by 20 is
    // dropped whole.
    if (Sensible(width) && Sensible(height)) {
        window.geometry.width = width;
        window.geometry.height = height;
    }
    // Zero and negative coordinates are valid, so a missing position is told by its keys, not by a
    // special number.
    if (store.HasKey(kX) && store.HasKey(kY)) {
        const int x = store.GetInt(kX, kFarthest), y = store.GetInt(kY, kFarthest);
        if (x > -kFarthest && x < kFarthest && y > -kFarthest && y < kFarthest) {
            window.geometry.x = x;
            window.geometry.y = y;
        }
    }
    window.fullscreen = GameOptions::ReadFlag(store, GameOptions::kFullScreenKey, false);
}

void WindowMemory::Remember(const engine::WindowGeometry& geometry, bool fullScreen) {
    engine::SettingsStore& store = engine::SettingsStore::Get();
    // Without both coordinates the position stored earlier stays as it was.
    if (geometry.x && geometry.y) {
        store.SetInt(kX, *geometry.x);
        store.SetInt(kY, *geometry.y);
    }
    store.SetInt(kWidth, geometry.width);
    store.SetInt(kHeight, geometry.height);
    store.SetInt(GameOptions::kFullScreenKey, fullScreen ? 1 : 0);
    store.Save();
}

} // namespace holdout

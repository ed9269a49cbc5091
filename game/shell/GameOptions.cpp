/*
 * Reads and writes the player's options as single keys of the settings store. Load puts each value
 * through a check, so a missing or damaged one becomes a default; Save writes the fields as they
 * stand, without that check, and then saves the store once.
 */
#include "game/shell/GameOptions.h"

#include "engine/data/SettingsStore.h"

#include <algorithm>
#include <iterator>

namespace holdout {

namespace {
int ReadVolume(const engine::SettingsStore& store, const char* key) {
    const int value = store.GetInt(key, GameOptions::kMaxVolume);
    // Out of range means full volume, not the nearest limit: -5 and 150 both read as 100.
    return value < 0 || value > GameOptions::kMaxVolume ? GameOptions::kMaxVolume : value;
}
bool KnownLanguage(const std::string& language) {
    return std::find(std::begin(GameOptions::kLanguages), std::end(GameOptions::kLanguages), language) !=
           std::end(GameOptions::kLanguages);
}
} // namespace

bool GameOptions::ReadFlag(const engine::SettingsStore& store, const char* key, bool defaultValue) {
    const int value = store.GetInt(key, defaultValue ? 1 : 0);
    return value == 0 || value == 1 ? value == 1 : defaultValue;
}

GameOptions GameOptions::Load(const engine::SettingsStore& store) {
    GameOptions o;
    o.sound = ReadFlag(store, kSoundKey, true);
    o.musicVolume = ReadVolume(store, kMusicVolumeKey);
    o.soundVolume = ReadVolume(store, kSoundVolumeKey);
    o.language = store.GetString(kLanguageKey, kSystemLanguage);
    if (!KnownLanguage(o.language)) o.language = kSystemLanguage;
    o.fullScreen = ReadFlag(store, kFullScreenKey, false);
    o.showFps = ReadFlag(store, kShowFpsKey, false);
    o.adsOn = ReadFlag(store, kAdsKey, true);
    return o;
}

void GameOptions::Save(engine::SettingsStore& store) const {
    store.SetInt(kSoundKey, sound ? 1 : 0);
    store.SetInt(kMusicVolumeKey, musicVolume);
    store.SetInt(kSoundVolumeKey, soundVolume);
    store.SetString(kLanguageKey, language);
    store.SetInt(kFullScreenKey, fullScreen ? 1 : 0);
    store.SetInt(kShowFpsKey, showFps ? 1 : 0);
    store.SetInt(kAdsKey, adsOn ? 1 : 0);
    store.Save();
}

std::string GameOptions::LanguageSection(const std::string& systemLanguage) const {
    const std::string chosen = language == kSystemLanguage ? systemLanguage : language;
    // Everything but "ru" ends in English: "system" with a system language of "de" gives "en".
    return chosen == "ru" ? "ru" : "en";
}

std::string GameOptions::NextLanguage(const std::string& language) {
    auto at = std::find(std::begin(kLanguages), std::end(kLanguages), language);
    // The step forward is taken only when the language was found, so the end is never passed: "en"
    // gives "ru", while "ru" and an unknown name both give "system".
    if (at == std::end(kLanguages) || ++at == std::end(kLanguages)) return kLanguages[0];
    return *at;
}

} // namespace holdout

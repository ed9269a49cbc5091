#pragma once

#include <string>

namespace engine {
class SettingsStore;
}

namespace holdout {

// What the player chose in the options window. Each choice is kept in the settings store under
// a key of its own (docs/shell.md lists them), apart from the keys of the game's progress; a
// missing value, or one that is not one of the choices, reads as its default.
struct GameOptions {
    static constexpr const char* kSoundKey = "OptionSound";
    static constexpr const char* kMusicVolumeKey = "OptionMusicVolume";
    static constexpr const char* kSoundVolumeKey = "OptionSoundVolume";
    static constexpr const char* kLanguageKey = "OptionLanguage";
    static constexpr const char* kFullScreenKey = "OptionFullScreen";
    static constexpr const char* kShowFpsKey = "OptionShowFps";
    // Read by the controller and the advertising as well: adverts between waves.
    static constexpr const char* kAdsKey = "IsAdsOn";

    static constexpr int kVolumeStep = 10;
    static constexpr int kMaxVolume = 100;

    // The language choices in the order the window steps through them.
    static constexpr const char* kSystemLanguage = "system";
    static constexpr const char* kLanguages[] = {"system", "en", "ru"};

    bool sound = true;
    int musicVolume = kMaxVolume; // percent
    int soundVolume = kMaxVolume; // percent
    std::string language = kSystemLanguage;
    bool fullScreen = false;
    bool showFps = false;
    bool adsOn = true;

    static GameOptions Load(const engine::SettingsStore& store);
    // Writes every choice and saves the store.
    void Save(engine::SettingsStore& store) const;

    // A stored flag: 1 or 0, anything else (or nothing) is the default.
    static bool ReadFlag(const engine::SettingsStore& store, const char* key, bool defaultValue);
    // The language section the choice stands for: "en" or "ru" ("system" follows the system).
    std::string LanguageSection(const std::string& systemLanguage) const;
    // The choice after `language` in kLanguages, round to the first.
    static std::string NextLanguage(const std::string& language);
};

} // namespace holdout

#pragma once

#include "engine/core/Json.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// The key-value settings store: integers and texts by key, kept in one JSON file. Writes stay in
// memory until Save, which writes a temporary file, flushes it to disk and renames it over the
// old one, so a crash at any moment leaves either the old or the new file whole. A damaged file
// is set aside under another name, reported once, and the store starts from its defaults. A value
// of the wrong kind for the key it is read as (a text where a whole number belongs, or the other
// way round) is damage too, found when it is read: a copy of the file is kept aside, the key is
// reported once, and it starts from its default while the rest of the file stays in use.
class SettingsStore {
public:
    // The store the game uses; its file defaults to <user data dir>/settings.json.
    static SettingsStore& Get();
    explicit SettingsStore(std::filesystem::path file);

    void SetFile(std::filesystem::path file); // reloads from the new file
    const std::filesystem::path& file() const { return file_; }

    int GetInt(const std::string& key, int defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Makes pending writes durable. Returns false (and reports why) when the file cannot be written.
    bool Save();
    // Runs after every save that succeeded: the web build writes the browser's stored copy back.
    void SetSavedHandler(std::function<void()> handler) { savedHandler_ = std::move(handler); }

    const Json& contents() const { return values_; }
    // Where the last damaged file was moved, if any.
    const std::optional<std::filesystem::path>& setAside() const { return setAside_; }

private:
    void Load();
    // A path beside the file for a damaged copy of it.
    std::filesystem::path AsidePath() const;
    // `key` holds a value that is not `wanted`: the file as it was on disk is kept aside (once) and
    // the key forgets its value.
    void Misread(const std::string& key, const char* wanted) const;

    std::filesystem::path file_;
    // Mutable for the reads that find a value of the wrong kind and drop it.
    mutable Json values_ = Json::object();
    mutable std::optional<std::filesystem::path> setAside_;
    std::function<void()> savedHandler_;
};

} // namespace engine

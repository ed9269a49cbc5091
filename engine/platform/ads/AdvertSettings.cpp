/*
 * Reads the advert settings from JSON and refuses entries it does not know, so a misspelt name
 * gives a message instead of a setting quietly left empty. Load finds and reads the file and
 * passes it to Parse, which throws on the first thing wrong. Load turns those errors into a
 * problem text and falls back to default settings.
 */
#include "engine/platform/ads/AdvertSettings.h"

#include "engine/core/Reflection.h"
#include "engine/data/DataPaths.h"
#include "engine/data/JsonFile.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
// ASCII only, whatever the locale.
bool IsKeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// What is wrong with a key, without repeating the key itself: it may be a real one mistyped.
std::string KeyProblem(const std::string& key) {
    std::string problem = "\"sdkKey\" has " + std::to_string(key.size()) + " characters, expected " +
                          std::to_string(AdvertSettings::kSdkKeyLength) +
                          " letters, digits, dashes or underscores";
    // The position is counted from 1: in "ab c" the space is at index 2 and is reported as
    // character 3. A key that is only too short or too long gets the length message alone.
    auto bad = std::find_if_not(key.begin(), key.end(), IsKeyCharacter);
    if (bad != key.end())
        problem += ", character " + std::to_string(bad - key.begin() + 1) + " not one of them";
    return problem;
}
} // namespace

bool AdvertSettings::IsSdkKey(const std::string& key) {
    return key.size() == kSdkKeyLength && std::all_of(key.begin(), key.end(), IsKeyCharacter);
}

AdvertSettings AdvertSettings::Parse(const Json& file) {
    if (!file.is_object()) throw LoadError("expected an object, found " + DescribeJson(file));
    AdvertSettings s;
    // Ties each entry name to the member it fills. A new setting needs a row here and its name in
    // the list of known entries in the message below.
    std::pair<const char*, std::string*> entries[] = {
        {"provider", &s.provider},
        {"sdkKey", &s.sdkKey},
        {"interstitialUnit", &s.interstitialUnit},
        {"rewardedUnit", &s.rewardedUnit},
        {"interstitialUnitIos", &s.interstitialUnitIos},
        {"rewardedUnitIos", &s.rewardedUnitIos},
    };
    for (auto it = file.begin(); it != file.end(); ++it) {
        auto entry = std::find_if(std::begin(entries), std::end(entries),
                                  [&](const auto& e) { return it.key() == e.first; });
        if (entry == std::end(entries))
            throw LoadError(
                "unknown entry \"" + it.key() +
                "\" (known: provider, sdkKey, interstitialUnit, rewardedUnit, interstitialUnitIos, "
                "rewardedUnitIos)");
        if (!it.value().is_string())
            throw LoadError("\"" + it.key() + "\": expected a text, found " + DescribeJson(it.value()));
        *entry->second = it.value().get<std::string>();
    }
    // Checked after the loop because entries may come in any order; with no provider entry the
    // default "none" stands.
    if (s.provider != "own" && s.provider != "scripted" && s.provider != "none")
        throw LoadError("\"provider\" is \"" + s.provider + "\", expected one of own, scripted, none");
    // With "none" the key is not looked at, so it may be absent or malformed.
    if (s.provider != "none" && !AdvertSettings::IsSdkKey(s.sdkKey)) throw LoadError(KeyProblem(s.sdkKey));
    return s;
}

AdvertSettings::Result AdvertSettings::Load() {
    Result result;
    auto path = DataPaths::Get().Find(kFileName);
    if (!path) {
        result.problem = std::string(kFileName) + " is not in the data directory";
    } else {
        try {
            const Json file = ReadJsonFile(*path, kFileName);
            // The inner try puts the file name before Parse's messages; errors from ReadJsonFile,
            // which is given the name, go to the outer catch unchanged.
            try {
                result.settings = Parse(file);
                return result;
            } catch (const LoadError& e) {
                result.problem = std::string(kFileName) + ": " + e.what();
            }
        } catch (const LoadError& e) {
            result.problem = e.what();
        }
    }
    // Each path that gets here has filled problem, which the dereference below relies on.
    result.settings = AdvertSettings{};
    *result.problem += "; adverts are off";
    return result;
}

} // namespace engine

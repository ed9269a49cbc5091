#pragma once

#include "engine/core/Json.h"

#include <optional>
#include <string>

namespace engine {

// The build's advert settings, `adverts.json` in the data directory: which provider runs
// ("own", "scripted" or "none"), the network's SDK key and the four ad unit ids. A setting left
// out is empty.
struct AdvertSettings {
    static constexpr const char* kFileName = "adverts.json";
    static constexpr size_t kSdkKeyLength = 86;

    std::string provider = "none";
    std::string sdkKey;
    std::string interstitialUnit;
    std::string rewardedUnit;
    std::string interstitialUnitIos;
    std::string rewardedUnitIos;

    struct Result;
    // A missing or damaged file, or a key of the wrong form, gives settings with the provider
    // "none" and a message naming the file and what is wrong.
    static Result Load();
    // The settings `file` holds; a LoadError says what is wrong with it.
    static AdvertSettings Parse(const Json& file);
    // 86 characters, each a letter, a digit, '-' or '_'.
    static bool IsSdkKey(const std::string& key);
};

struct AdvertSettings::Result {
    AdvertSettings settings;
    std::optional<std::string> problem;
};

} // namespace engine

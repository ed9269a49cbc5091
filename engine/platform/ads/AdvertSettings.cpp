#include "engine/platform/ads/AdvertSettings.h"

#include "engine/core/Reflection.h"
#include "engine/data/DataPaths.h"
#include "engine/data/JsonFile.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace engine {

bool AdvertSettings::IsSdkKey(const std::string& key) {
    return key.size() == kSdkKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
           });
}

namespace {
AdvertSettings Read(const Json& file) {
    if (!file.is_object()) throw LoadError("expected an object, found " + DescribeJson(file));
    AdvertSettings s;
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
            throw LoadError(it.key() + ": expected a text, found " + DescribeJson(it.value()));
        *entry->second = it.value().get<std::string>();
    }
    if (s.provider != "own" && s.provider != "scripted" && s.provider != "none")
        throw LoadError("provider: expected \"own\", \"scripted\" or \"none\", found \"" + s.provider + "\"");
    if (s.provider != "none" && !AdvertSettings::IsSdkKey(s.sdkKey))
        throw LoadError("sdkKey: expected 86 letters, digits, '-' or '_', found " +
                        std::to_string(s.sdkKey.size()) + " characters");
    return s;
}
} // namespace

AdvertSettings::Result AdvertSettings::Load() {
    Result result;
    auto path = DataPaths::Get().Find(kFileName);
    if (!path) {
        result.problem = std::string(kFileName) + " is not in the data directory";
    } else {
        try {
            const Json file = ReadJsonFile(*path, kFileName);
            try {
                result.settings = Read(file);
                return result;
            } catch (const LoadError& e) {
                result.problem = std::string(kFileName) + ": " + e.what();
            }
        } catch (const LoadError& e) {
            result.problem = e.what();
        }
    }
    result.settings = AdvertSettings{};
    *result.problem += "; adverts are off";
    return result;
}

} // namespace engine

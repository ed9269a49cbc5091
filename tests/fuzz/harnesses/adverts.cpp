// adverts.json read from the data directory, as at start-up: whatever it holds, the settings come
// back with a provider the game knows, or "none" and a message.
#include "engine/platform/ads/AdvertSettings.h"
#include "tests/fuzz/FuzzHarness.h"

#include <cstdlib>

HOLDOUT_FUZZ_HARNESS(adverts) {
    holdout::fuzz::WriteData(engine::AdvertSettings::kFileName, input);
    const auto result = engine::AdvertSettings::Load();
    const std::string& provider = result.settings.provider;
    if (provider != "none" && provider != "own" && provider != "scripted") std::abort();
    if (result.problem && provider != "none") std::abort();
}

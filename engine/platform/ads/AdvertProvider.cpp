/*
 * Maps each advert event kind to a fixed text through a single switch.
 */
#include "engine/platform/ads/AdvertProvider.h"

namespace engine {

const char* AdvertEventName(AdvertEvent::Kind kind) {
    using K = AdvertEvent::Kind;
    // There is no default label, so a compiler that checks switches over enums can warn when a new
    // kind has no name here.
    switch (kind) {
    case K::InterstitialLoaded:
        return "InterstitialLoaded";
    case K::InterstitialLoadFailed:
        return "InterstitialLoadFailed";
    case K::InterstitialDisplayed:
        return "InterstitialDisplayed";
    case K::InterstitialClicked:
        return "InterstitialClicked";
    case K::InterstitialHidden:
        return "InterstitialHidden";
    case K::InterstitialDisplayFailed:
        return "InterstitialDisplayFailed";
    case K::RewardedLoaded:
        return "RewardedLoaded";
    case K::RewardedLoadFailed:
        return "RewardedLoadFailed";
    case K::RewardedDisplayed:
        return "RewardedDisplayed";
    case K::RewardedClicked:
        return "RewardedClicked";
    case K::RewardedRevenuePaid:
        return "RewardedRevenuePaid";
    case K::RewardedHidden:
        return "RewardedHidden";
    case K::RewardedDisplayFailed:
        return "RewardedDisplayFailed";
    case K::RewardedRewardReceived:
        return "RewardedRewardReceived";
    }
    // Reached only by a value that is none of the kinds, such as one made by a cast; callers thus
    // get a text and never null.
    return "unknown";
}

} // namespace engine

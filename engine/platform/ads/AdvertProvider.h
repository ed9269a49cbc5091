#pragma once

#include <string>

namespace engine {

// What an advert network reports, with the unit the advert belongs to. Only the provider's Poll
// reports, so always on the frame thread.
struct AdvertEvent {
    enum class Kind {
        InterstitialLoaded,
        InterstitialLoadFailed,
        InterstitialDisplayed,
        InterstitialClicked,
        InterstitialHidden,
        InterstitialDisplayFailed,
        RewardedLoaded,
        RewardedLoadFailed,
        RewardedDisplayed,
        RewardedClicked,
        RewardedRevenuePaid,
        RewardedHidden,
        RewardedDisplayFailed,
        RewardedRewardReceived,
    };
    Kind kind = Kind::InterstitialLoaded;
    std::string unit;
    // The advert's information: which network served it, and what it earned (revenue events).
    std::string network;
    double revenue = 0;
    // Load and display failures: the network's code and message.
    int errorCode = 0;
    std::string errorMessage;
    // A reward: its label and amount as the network names them.
    std::string rewardLabel;
    int rewardAmount = 0;
};

// The name of an event kind for logs ("InterstitialLoaded").
const char* AdvertEventName(AdvertEvent::Kind kind);

class AdvertListener {
public:
    virtual ~AdvertListener() = default;
    virtual void OnAdvertEvent(const AdvertEvent& event) = 0;
};

// An advert network: interstitials shown between waves and rewarded videos the player asks for,
// each loaded and shown by unit id. Requests return at once; what comes of them is reported to the
// listener from Poll, never from inside a request.
class AdvertProvider {
public:
    virtual ~AdvertProvider() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void Initialise() = 0;
    // Who hears the events; null stops them.
    virtual void SetListener(AdvertListener* listener) = 0;
    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual void ShowInterstitial(const std::string& unit) = 0;
    virtual void LoadRewarded(const std::string& unit) = 0;
    virtual void ShowRewarded(const std::string& unit) = 0;
    // Reports what happened up to `now`, the time in seconds the game runs on.
    virtual void Poll(double now) = 0;
};

} // namespace engine

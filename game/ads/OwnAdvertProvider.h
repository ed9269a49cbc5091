#pragma once

#include "engine/platform/ads/AdvertEventQueue.h"

#include <memory>
#include <string>

namespace holdout {

// The game's own adverts: full-screen windows in the game's style (templates/OwnAdvertWindow)
// promoting what the game offers, drawn on the spot, nothing fetched. An advert "loads" a moment
// after it is asked for; an interstitial can be closed once its countdown of a few seconds has run,
// a rewarded video runs ten seconds and pays only when watched to the end.
class OwnAdvertProvider final : public engine::AdvertProvider,
                                public std::enable_shared_from_this<OwnAdvertProvider> {
public:
    static constexpr double kLoadTakes = 1.5;
    static constexpr const char* kWindowTemplate = "OwnAdvertWindow";

    void SetSdkKey(const std::string&) override {}
    void Initialise() override {}
    void SetListener(engine::AdvertListener* listener) override { listener_ = listener; }
    void LoadInterstitial(const std::string& unit) override;
    void ShowInterstitial(const std::string& unit) override;
    void LoadRewarded(const std::string& unit) override;
    void ShowRewarded(const std::string& unit) override;
    void Poll(double now) override;

    // The window has closed; a rewarded video `watched` to the end earns its reward.
    void WindowClosed(bool rewarded, bool watched, const std::string& unit);

private:
    void Report(engine::AdvertEvent::Kind kind, const std::string& unit, double after = 0,
                const std::string& error = "");
    void Open(bool rewarded, const std::string& unit);

    engine::AdvertListener* listener_ = nullptr;
    double now_ = 0;
    bool interstitialReady_ = false;
    bool rewardedReady_ = false;
    bool windowOpen_ = false;
    // The next of the window's pictures of the game, in turn.
    int nextSlide_ = 0;
    engine::AdvertEventQueue events_;
};

} // namespace holdout

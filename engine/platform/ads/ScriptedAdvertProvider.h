#pragma once

#include "engine/platform/ads/AdvertEventQueue.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// An advert network played by a script: tests and `holdout sim` decide what becomes of each
// request (loads that arrive, fail or never answer; shows that are watched to the end, closed early
// or fail), and every request is recorded with its time. With loads left at Never a test emits
// their events itself (Emit).
class ScriptedAdvertProvider final : public AdvertProvider {
public:
    enum class LoadAnswer { Load, Fail, Never };
    enum class ShowAnswer { WatchToTheEnd, CloseEarly, Fail };

    struct Request {
        enum class Kind { LoadInterstitial, ShowInterstitial, LoadRewarded, ShowRewarded };
        Kind kind;
        std::string unit;
        double time; // the time of the latest Poll before the request
    };

    LoadAnswer loads = LoadAnswer::Load;
    ShowAnswer shows = ShowAnswer::WatchToTheEnd;
    // Seconds from a load request to its answer, and from an advert's display to its end.
    double answerAfter = 0.5;
    double showFor = 1;

    // The answers from their name: "watch" (loads arrive, adverts are watched to the end), "close"
    // (videos are closed early), "fail-load", "no-answer", "fail-show"; none for another name.
    static std::optional<ScriptedAdvertProvider> FromScript(const std::string& script);
    static std::string ScriptNames();

    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void Initialise() override { initialised_ = true; }
    void SetListener(AdvertListener* listener) override { listener_ = listener; }
    void LoadInterstitial(const std::string& unit) override;
    void ShowInterstitial(const std::string& unit) override;
    void LoadRewarded(const std::string& unit) override;
    void ShowRewarded(const std::string& unit) override;
    void Poll(double now) override;

    // An event reported at the next Poll (or, with a delay, the first Poll at least that late).
    void Emit(AdvertEvent::Kind kind, const std::string& unit, double after = 0);

    const std::vector<Request>& requests() const { return requests_; }
    const std::string& sdkKey() const { return sdkKey_; }
    bool initialised() const { return initialised_; }
    bool hasListener() const { return listener_ != nullptr; }

private:
    void Load(Request::Kind kind, const std::string& unit, bool rewarded);
    void Show(Request::Kind kind, const std::string& unit, bool rewarded);

    std::string sdkKey_;
    bool initialised_ = false;
    AdvertListener* listener_ = nullptr;
    double now_ = 0;
    std::vector<Request> requests_;
    AdvertEventQueue events_;
};

} // namespace engine

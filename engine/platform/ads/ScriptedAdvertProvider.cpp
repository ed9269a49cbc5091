/*
 * Plays an advert network from two settings, one for loads and one for shows. A request is
 * recorded, then the events its setting calls for are queued at times counted from the latest
 * Poll. The listener hears of them once Poll is called with a time that reaches them.
 */
#include "engine/platform/ads/ScriptedAdvertProvider.h"

namespace engine {

using K = AdvertEvent::Kind;

namespace {
struct Script {
    const char* name;
    ScriptedAdvertProvider::LoadAnswer loads;
    ScriptedAdvertProvider::ShowAnswer shows;
};
using Load = ScriptedAdvertProvider::LoadAnswer;
using Show = ScriptedAdvertProvider::ShowAnswer;
// FromScript and ScriptNames both walk this table, so a new row is accepted and listed at once.
// Shows do not depend on an earlier load, so the show answer counts even where loads fail.
constexpr Script kScripts[] = {
    {"watch", Load::Load, Show::WatchToTheEnd},     {"close", Load::Load, Show::CloseEarly},
    {"fail-load", Load::Fail, Show::WatchToTheEnd}, {"no-answer", Load::Never, Show::WatchToTheEnd},
    {"fail-show", Load::Load, Show::Fail},
};
} // namespace

std::optional<ScriptedAdvertProvider> ScriptedAdvertProvider::FromScript(const std::string& script) {
    for (const Script& s : kScripts)
        if (script == s.name) {
            ScriptedAdvertProvider provider;
            provider.loads = s.loads;
            provider.shows = s.shows;
            return provider;
        }
    return std::nullopt;
}

std::string ScriptedAdvertProvider::ScriptNames() {
    std::string names;
    for (const Script& s : kScripts) names += (names.empty() ? "" : ", ") + std::string(s.name);
    return names;
}

// The error text ends up only in failure events; Make ignores it for other kinds.
void ScriptedAdvertProvider::Emit(K kind, const std::string& unit, double after) {
    events_.Push(AdvertEventQueue::Make(kind, unit, "scripted", "the script says so"), now_ + after);
}

void ScriptedAdvertProvider::Load(Request::Kind kind, const std::string& unit, bool rewarded) {
    requests_.push_back({kind, unit, now_});
    // After Poll(10) and with answerAfter at 0.5, the answer is due at 10.5. LoadAnswer::Never
    // matches neither test, so just the record remains.
    if (loads == LoadAnswer::Load)
        Emit(rewarded ? K::RewardedLoaded : K::InterstitialLoaded, unit, answerAfter);
    if (loads == LoadAnswer::Fail)
        Emit(rewarded ? K::RewardedLoadFailed : K::InterstitialLoadFailed, unit, answerAfter);
}

void ScriptedAdvertProvider::Show(Request::Kind kind, const std::string& unit, bool rewarded) {
    requests_.push_back({kind, unit, now_});
    switch (shows) {
    case ShowAnswer::Fail:
        Emit(rewarded ? K::RewardedDisplayFailed : K::InterstitialDisplayFailed, unit);
        return;
    case ShowAnswer::WatchToTheEnd:
    case ShowAnswer::CloseEarly:
        Emit(rewarded ? K::RewardedDisplayed : K::InterstitialDisplayed, unit);
        // The reward and the hiding fall due together and the queue keeps their order, so the
        // reward is heard first.
        if (rewarded && shows == ShowAnswer::WatchToTheEnd) Emit(K::RewardedRewardReceived, unit, showFor);
        Emit(rewarded ? K::RewardedHidden : K::InterstitialHidden, unit, showFor);
        return;
    }
}

void ScriptedAdvertProvider::LoadInterstitial(const std::string& unit) {
    Load(Request::Kind::LoadInterstitial, unit, false);
}

void ScriptedAdvertProvider::ShowInterstitial(const std::string& unit) {
    Show(Request::Kind::ShowInterstitial, unit, false);
}

void ScriptedAdvertProvider::LoadRewarded(const std::string& unit) {
    Load(Request::Kind::LoadRewarded, unit, true);
}

void ScriptedAdvertProvider::ShowRewarded(const std::string& unit) {
    Show(Request::Kind::ShowRewarded, unit, true);
}

void ScriptedAdvertProvider::Poll(double now) {
    // Set before delivery, so that a request made by the listener during an event is timed from
    // this Poll.
    now_ = now;
    events_.Deliver(now, listener_);
}

} // namespace engine

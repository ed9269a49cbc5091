/*
 * Plays the part of an advert network with windows made from a template. Load and show requests
 * set flags, open the window and queue events, which Poll later passes to the listener. The window
 * calls WindowClosed as it goes, and that makes room for the next advert.
 */
#include "game/ads/OwnAdvertProvider.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/data/TemplateStore.h"
#include "game/ads/OwnAdvertScr.h"

namespace holdout {

using K = engine::AdvertEvent::Kind;

void OwnAdvertProvider::Report(K kind, const std::string& unit, double after, const std::string& error) {
    events_.Push(engine::AdvertEventQueue::Make(kind, unit, "own", error), now_ + after);
}

void OwnAdvertProvider::LoadInterstitial(const std::string& unit) {
    // Ready at once, though the event is stamped later: with now_ at 20 it is stamped 21.5.
    interstitialReady_ = true;
    Report(K::InterstitialLoaded, unit, kLoadTakes);
}

void OwnAdvertProvider::LoadRewarded(const std::string& unit) {
    rewardedReady_ = true;
    Report(K::RewardedLoaded, unit, kLoadTakes);
}

void OwnAdvertProvider::ShowInterstitial(const std::string& unit) {
    Open(false, unit);
}

void OwnAdvertProvider::ShowRewarded(const std::string& unit) {
    Open(true, unit);
}

// One advert at a time, and only one that has been loaded.
void OwnAdvertProvider::Open(bool rewarded, const std::string& unit) {
    const K failed = rewarded ? K::RewardedDisplayFailed : K::InterstitialDisplayFailed;
    bool& ready = rewarded ? rewardedReady_ : interstitialReady_;
    if (!ready || windowOpen_)
        return Report(failed, unit, 0, windowOpen_ ? "an advert is showing" : "not loaded");
    // Without a current world the window stays null, and the request ends below as a failed
    // display.
    engine::World* world = engine::World::TryCurrent();
    engine::GameObject* window = nullptr;
    try {
        if (world) window = world->Instantiate(engine::TemplateStore::Get().Load(kWindowTemplate));
    } catch (const engine::LoadError& e) {
        return Report(failed, unit, 0, e.what());
    }
    auto* advert = window ? window->GetComponent<OwnAdvertScr>() : nullptr;
    if (!advert) {
        if (window) world->Destroy(window);
        return Report(failed, unit, 0, std::string(kWindowTemplate) + " has no OwnAdvertScr");
    }
    world->DontDestroyOnLoad(window);
    // Spent only now that the window is certain: the failures above leave the loaded advert and
    // the slide's turn as they were.
    ready = false;
    windowOpen_ = true;
    advert->Open(weak_from_this(), rewarded, unit, nextSlide_++);
    Report(rewarded ? K::RewardedDisplayed : K::InterstitialDisplayed, unit);
}

void OwnAdvertProvider::WindowClosed(bool rewarded, bool watched, const std::string& unit) {
    windowOpen_ = false;
    if (rewarded && watched) Report(K::RewardedRewardReceived, unit);
    Report(rewarded ? K::RewardedHidden : K::InterstitialHidden, unit);
}

void OwnAdvertProvider::Poll(double now) {
    // Set before delivery, so that events reported from inside a handler are stamped with this
    // poll's time.
    now_ = now;
    events_.Deliver(now, listener_);
}

} // namespace holdout

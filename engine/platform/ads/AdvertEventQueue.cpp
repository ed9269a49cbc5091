/*
 * Builds advert events and hands them out once their time has come. Deliver takes the due events
 * out of the queue before it calls the listener, so the listener may push new ones meanwhile.
 */
#include "engine/platform/ads/AdvertEventQueue.h"

#include <algorithm>

namespace engine {

AdvertEvent AdvertEventQueue::Make(AdvertEvent::Kind kind, const std::string& unit,
                                   const std::string& network, const std::string& error) {
    using K = AdvertEvent::Kind;
    AdvertEvent event;
    event.kind = kind;
    event.unit = unit;
    event.network = network;
    if (kind == K::InterstitialLoadFailed || kind == K::RewardedLoadFailed ||
        kind == K::InterstitialDisplayFailed || kind == K::RewardedDisplayFailed) {
        event.errorCode = -1;
        event.errorMessage = error.empty() ? "the advert is not available" : error;
    }
    if (kind == K::RewardedRewardReceived) {
        event.rewardLabel = "reward";
        event.rewardAmount = 1;
    }
    return event;
}

void AdvertEventQueue::Deliver(double now, AdvertListener* listener) {
    std::vector<Pending> due;
    for (auto& p : pending_)
        if (p.due <= now) due.push_back(p);
    // The same test as in the copy above, so an event is either due or still pending, never both.
    std::erase_if(pending_, [&](const Pending& p) { return p.due <= now; });
    std::stable_sort(due.begin(), due.end(),
                     [](const Pending& a, const Pending& b) { return a.due < b.due; });
    // Without a listener the due events are dropped, not kept for a later one.
    for (auto& p : due)
        if (listener) listener->OnAdvertEvent(p.event);
}

} // namespace engine

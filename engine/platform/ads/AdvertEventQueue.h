#pragma once

#include "engine/platform/ads/AdvertProvider.h"

#include <string>
#include <vector>

namespace engine {

// The events a provider has to report, each due at a time; a provider reports them from Poll.
class AdvertEventQueue {
public:
    // An event of `kind` for `unit` from `network`; failures carry `error` (or a general message),
    // a reward its label and amount.
    static AdvertEvent Make(AdvertEvent::Kind kind, const std::string& unit, const std::string& network,
                            const std::string& error = "");

    void Push(AdvertEvent event, double due) { pending_.push_back({std::move(event), due}); }
    // Reports the events due by `now`, in the order they fell due (those due together in the order
    // they came); an event a listener causes waits for the next call.
    void Deliver(double now, AdvertListener* listener);

private:
    struct Pending {
        AdvertEvent event;
        double due;
    };
    std::vector<Pending> pending_;
};

} // namespace engine

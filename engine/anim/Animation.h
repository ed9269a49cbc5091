#pragma once

#include "engine/anim/AttachmentTimeline.h"
#include "engine/anim/CurveTimeline.h"
#include "engine/anim/EventData.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

class Skeleton;

// A named movement of a skeleton: keyed bone and slot properties and events over `duration` seconds.
class Animation {
public:
    std::string name;
    float duration = 0;
    std::vector<CurveTimeline> curves;
    std::vector<AttachmentTimeline> attachments;
    std::vector<Event> events; // in time order

    float Duration() const { return duration; }

    // Poses the skeleton at animation time `time` (already wrapped or clamped), blending by `alpha`.
    void Apply(Skeleton& skeleton, float time, float alpha) const;

    // Calls `fire(event, trackTime)` for every event between the track times `from` (included) and
    // `to` (excluded), in time order; a looping animation repeats its events every cycle. The end
    // of a non-looping animation is included once it is reached.
    template <class F> void ForEachEventBetween(float from, float to, bool loop, F&& fire) const;
};

template <class F> void Animation::ForEachEventBetween(float from, float to, bool loop, F&& fire) const {
    if (events.empty() || to <= from || to <= 0) return;
    if (from < 0) from = 0;
    if (!loop || duration <= 0) {
        for (const Event& e : events)
            if (e.time >= from && (e.time < to || (e.time >= duration && to >= duration && from < duration)))
                fire(e, e.time);
        return;
    }
    // Cycles crossed in one step; a very long step is cut short rather than firing thousands.
    constexpr long kMaxCycles = 64;
    long first = static_cast<long>(from / duration);
    long last = std::min(static_cast<long>(to / duration), first + kMaxCycles);
    for (long cycle = first; cycle <= last; ++cycle) {
        float start = static_cast<float>(cycle) * duration;
        for (const Event& e : events) {
            float t = start + e.time;
            if (t >= from && t < to) fire(e, t);
        }
    }
}

} // namespace engine

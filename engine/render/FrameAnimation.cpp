/*
 * Turns elapsed time into a sprite frame and into calls of named operations on the object's
 * components. Awake registers with FrameAnimationSystem, which calls Advance each frame; Advance
 * moves time_, has Collect copy the events passed, shows the frame and only then runs Call for
 * each event. time_ and atStart_ carry the position from one call to the next.
 */
#include "engine/render/FrameAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/FrameAnimationSystem.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

HOLDOUT_REFLECT_RECORD(FrameEvent) {
    record.Field("time", &FrameEvent::time)
        .Field("function", &FrameEvent::function)
        .Field("argument", &FrameEvent::argument);
}

HOLDOUT_REFLECT(FrameAnimation) {
    type.Field("frames", &FrameAnimation::frames)
        .Field("frameRate", &FrameAnimation::frameRate)
        .Field("loop", &FrameAnimation::loop)
        .Field("speed", &FrameAnimation::speed)
        .Field("events", &FrameAnimation::events);
    type.Op("Play", &FrameAnimation::Play);
}

void FrameAnimation::Awake() {
    world().RequireSystem<FrameAnimationSystem>().Add(*this);
    ShowFrame();
}

void FrameAnimation::Play() {
    time_ = 0;
    atStart_ = true;
    ShowFrame();
}

// Six frames at 12 a second last 0.5 s; an event at 0.8 s stretches the round to 0.8 s, with the
// last frame held meanwhile.
float FrameAnimation::length() const {
    float frameTime = frameRate > 0 ? static_cast<float>(frames.size()) / frameRate : 0;
    for (const FrameEvent& e : events) frameTime = std::max(frameTime, e.time);
    return frameTime;
}

int FrameAnimation::frameIndex() const {
    if (frames.empty() || frameRate <= 0) return 0;
    int last = static_cast<int>(frames.size()) - 1;
    // The clamp matters at the very end: 0.5 s at 12 a second gives 6, but the last of six frames
    // is 5.
    return std::clamp(static_cast<int>(std::floor(time_ * frameRate)), 0, last);
}

void FrameAnimation::Advance(float seconds) {
    float len = length();
    // A negative speed holds the animation still; it does not play backwards.
    float remaining = std::max(seconds * speed, 0.0f);
    // A long pause on a short loop: whole rounds beyond the first would only repeat its events.
    if (loop && len > 0 && remaining > len) remaining = len + std::fmod(remaining - len, len);
    std::vector<FrameEvent> due; // copies: a receiver may change the list
    // One pass per round touched. With a length of 0.5 s, an advance of 1.75 s is cut to 0.75 s;
    // from time 0 that collects a full round, then the events up to 0.25 s.
    for (;;) {
        float end = time_ + remaining;
        if (loop && len > 0 && end >= len) {
            Collect(time_, len, due);
            remaining = end - len;
            time_ = 0;
            atStart_ = true;
            // Landing exactly on the end leaves time 0 with atStart_ set, so the events at 0 s
            // wait for the next advance.
            if (remaining <= 0) break;
            continue;
        }
        // Stopping at the length makes finished() true, and later advances cover an empty span, so
        // no event repeats.
        if (!loop) end = std::min(end, len);
        Collect(time_, end, due);
        time_ = end;
        break;
    }
    // Shown before the calls, so that a receiver that calls Play or changes the sprite has the
    // last word.
    ShowFrame();
    for (const FrameEvent& e : due) Call(e);
}

// The span excludes `from` and includes `to`, so an event on the border of two advances is called
// once. atStart_ lets in those exactly at the start.
void FrameAnimation::Collect(float from, float to, std::vector<FrameEvent>& due) {
    size_t first = due.size();
    for (const FrameEvent& e : events)
        if ((e.time > from || (atStart_ && e.time == from)) && e.time <= to) due.push_back(e);
    // Sorts just this call's additions, which keeps earlier rounds first; events at equal times
    // stay in list order.
    std::stable_sort(due.begin() + static_cast<std::ptrdiff_t>(first), due.end(),
                     [](const FrameEvent& a, const FrameEvent& b) { return a.time < b.time; });
    atStart_ = false;
}

void FrameAnimation::Call(const FrameEvent& event) {
    // A snapshot: a receiver may add components.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : gameObject().components())
        if (c->type() && c->type()->HasOperation(event.function)) receivers.emplace_back(c.get());
    if (receivers.empty()) {
        Log::WarningOnce("FrameAnimation.receiver." + gameObject().name() + "." + event.function,
                         "'" + gameObject().name() + "': the frame animation's event \"" + event.function +
                             "\" has no receiver on the object");
        return;
    }
    const std::string* argument = event.argument.empty() ? nullptr : &event.argument;
    // Each reference is checked again, since an earlier receiver may have destroyed a later one.
    for (const Ref<Component>& ref : receivers)
        if (Component* c = ref.get())
            world().Guarded(*c, event.function.c_str(),
                            [&] { c->type()->CallOperation(*c, event.function, argument); });
}

void FrameAnimation::ShowFrame() {
    if (frames.empty()) return;
    if (auto* renderer = gameObject().GetComponent<SpriteRenderer>()) renderer->sprite = frames[frameIndex()];
}

} // namespace engine

/*
 * Plays animations on numbered tracks, each with a current entry and a queue of followers. Update
 * advances the tracks, gathers the events they cross, records what track 0 plays and only then
 * calls the handlers. Apply is a separate step that poses a skeleton from the times Update left,
 * later tracks over earlier ones. Entries are shared, so one that is fading out or waiting in an
 * event outlives its place on the track.
 */
#include "engine/anim/AnimationState.h"

#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

const Animation& AnimationState::Require(const std::string& name) const {
    const Animation* a = data_->FindAnimation(name);
    if (!a) throw std::invalid_argument("skeleton '" + data_->name + "' has no animation '" + name + "'");
    return *a;
}

AnimationState::Track& AnimationState::TrackAt(int track) {
    if (track < 0)
        throw std::invalid_argument("animation track numbers start at 0, not " + std::to_string(track));
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
    return tracks_[static_cast<size_t>(track)];
}

TrackEntry& AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    // Looked up before the track is touched, so an unknown name throws and leaves the playing
    // animation alone.
    const Animation& animation = Require(name);
    Track& t = TrackAt(track);
    t.queue.clear();
    auto entry = std::make_shared<TrackEntry>(track, animation, loop);
    Begin(t, entry);
    NoteFirstTrack();
    return *entry;
}

TrackEntry& AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    const Animation& animation = Require(name);
    Track& t = TrackAt(track);
    auto entry = std::make_shared<TrackEntry>(track, animation, loop);
    if (!t.current) {
        // A negative time counts the delay down: with 0.5 s the entry starts at -0.5, and
        // ApplyEntry skips it until zero.
        entry->trackTime_ = -std::max(delay, 0.0f);
        t.current = entry;
        NoteFirstTrack();
        return *entry;
    }
    // A loop hands over at the end of its current cycle: at 5 s into a 2 s loop, floor(2.5) + 1 =
    // 3 cycles, so at 6 s.
    float end;
    if (t.queue.empty()) {
        const TrackEntry& playing = *t.current;
        float d = playing.Duration(), time = std::max(playing.trackTime_, 0.0f);
        if (!playing.loop_)
            end = d;
        else
            end = d > 0 ? (std::floor(time / d) + 1) * d : time;
    } else {
        end = t.queue.back()->Duration();
    }
    // Measured on the clock of the entry before it; a negative delay makes the two overlap sooner.
    entry->startAt_ = std::max(end + delay, 0.0f);
    t.queue.push_back(entry);
    return *entry;
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].current.get();
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    tracks_[static_cast<size_t>(track)] = {};
    NoteFirstTrack();
}

void AnimationState::ClearTracks() {
    tracks_.clear();
    NoteFirstTrack();
}

void AnimationState::NoteFirstTrack() {
    const TrackEntry* entry = GetCurrent(0);
    firstTrack_ = entry ? Playing{&entry->GetAnimation(), entry->IsComplete()} : Playing{};
    if (mirror_) *mirror_ = firstTrack_;
}

void AnimationState::MirrorFirstTrackInto(Playing* mirror) {
    mirror_ = mirror;
    if (mirror_) *mirror_ = firstTrack_;
}

int AnimationState::AddEventHandler(EventHandler handler) {
    handlers_.emplace_back(nextHandler_, std::move(handler));
    return nextHandler_++;
}

void AnimationState::RemoveEventHandler(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void AnimationState::Begin(Track& track, std::shared_ptr<TrackEntry> entry) {
    std::shared_ptr<TrackEntry> previous = std::move(track.current);
    // An entry still waiting out its delay has shown no pose, so there is nothing to fade from.
    if (previous && previous->trackTime_ >= 0) {
        float mix = data_->MixDuration(previous->GetAnimation(), entry->GetAnimation());
        if (mix > 0) {
            // Two fades deep is enough to hide a change during a change; older ones are dropped.
            if (previous->mixingFrom_) previous->mixingFrom_->mixingFrom_.reset();
            entry->mixDuration_ = mix;
            entry->mixingFrom_ = std::move(previous);
        }
    }
    track.current = std::move(entry);
}

void AnimationState::Update(float delta) {
    for (Track& t : tracks_) UpdateTrack(t, delta);
    // Before the handlers, which may ask.
    NoteFirstTrack();
    Deliver();
}

// Splits the step at each queued start and carries the unused time into the next entry. With delta
// 0.5, speed 2, time 1.8 and a start at 2, 0.1 s is used and 0.4 s goes on.
void AnimationState::UpdateTrack(Track& track, float delta) {
    float elapsed = 0, remaining = delta;
    while (track.current) {
        std::shared_ptr<TrackEntry> e = track.current;
        float speed = TimeScale * e->TimeScale;
        float from = e->trackTime_, to = from + remaining * speed;
        // A stopped or reversed entry never hands over, which also keeps zero out of the division
        // below.
        if (track.queue.empty() || speed <= 0 || to < track.queue.front()->startAt_) {
            Collect(e, from, to, speed, elapsed);
            e->trackTime_ = to;
            AdvanceMixing(*e, remaining);
            return;
        }
        // An entry already past the start switches at once instead of jumping back.
        float switchAt = std::max(track.queue.front()->startAt_, from);
        Collect(e, from, switchAt, speed, elapsed);
        e->trackTime_ = switchAt;
        float used = (switchAt - from) / speed;
        elapsed += used;
        remaining = std::max(remaining - used, 0.0f);
        std::shared_ptr<TrackEntry> next = track.queue.front();
        track.queue.erase(track.queue.begin());
        Begin(track, next);
    }
}

// The outgoing entry keeps moving during the fade but fires no events, as nothing is collected for
// it here.
void AnimationState::AdvanceMixing(TrackEntry& entry, float delta) {
    TrackEntry* from = entry.mixingFrom_.get();
    if (!from) return;
    from->trackTime_ += delta * TimeScale * from->TimeScale;
    AdvanceMixing(*from, delta);
    entry.mixTime_ += delta * TimeScale * entry.TimeScale;
    if (entry.mixTime_ >= entry.mixDuration_) entry.mixingFrom_.reset();
}

void AnimationState::Collect(const std::shared_ptr<TrackEntry>& entry, float from, float to, float speed,
                             float elapsed) {
    entry->GetAnimation().ForEachEventBetween(from, to, entry->loop_, [&](const Event& e, float trackTime) {
        // Track time becomes real seconds since the step began, so that events of different tracks
        // can be sorted together: 0.4 s of track time at speed 2 is 0.2 s.
        pending_.push_back({entry, &e, elapsed + std::max(trackTime - from, 0.0f) / speed});
    });
}

void AnimationState::Deliver() {
    if (pending_.empty()) return;
    std::vector<PendingEvent> events;
    events.swap(pending_);
    std::stable_sort(events.begin(), events.end(),
                     [](const PendingEvent& a, const PendingEvent& b) { return a.at < b.at; });
    // A handler may subscribe or unsubscribe others while events are delivered.
    auto handlers = handlers_;
    // Walks a copy but checks the live list: a handler removed midway is not called again, and one
    // added waits for the next delivery.
    for (const PendingEvent& p : events)
        for (const auto& subscribed : handlers) {
            auto stillSubscribed = [&](const auto& h) { return h.first == subscribed.first; };
            if (std::any_of(handlers_.begin(), handlers_.end(), stillSubscribed))
                subscribed.second(*p.entry, *p.event);
        }
    events.clear();
    if (pending_.empty()) pending_.swap(events);
}

void AnimationState::Apply(Skeleton& skeleton) const {
    skeleton.SetToSetupPose();
    for (const Track& t : tracks_)
        if (t.current) ApplyEntry(*t.current, skeleton, 1);
}

// Lays down the outgoing pose first, then this one over it by the share of the fade done: 0.1 s of
// 0.4 s gives 0.25. Begin links an outgoing entry only with a positive fade, so the division is
// defined.
void AnimationState::ApplyEntry(const TrackEntry& entry, Skeleton& skeleton, float alpha) {
    if (entry.trackTime_ < 0) return;
    float own = alpha;
    if (entry.mixingFrom_) {
        ApplyEntry(*entry.mixingFrom_, skeleton, alpha);
        own *= std::min(entry.mixTime_ / entry.mixDuration_, 1.0f);
    }
    entry.GetAnimation().Apply(skeleton, entry.AnimationTime(), own);
}

} // namespace engine

#pragma once

#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Skeleton;

// What plays on an object's skeleton: numbered tracks, each with a current entry and a queue.
// Higher tracks are applied over lower ones. Changing animation crossfades for the mix duration
// the skeleton data gives the pair.
class AnimationState {
public:
    using EventHandler = std::function<void(TrackEntry&, const Event&)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }

    // Replaces the track's current entry and forgets its queue; the new entry starts at time 0,
    // even when it is the animation already playing. Throws std::invalid_argument for a name
    // the skeleton lacks.
    TrackEntry& SetAnimation(int track, const std::string& name, bool loop);
    // Queues an entry after the track's last one: it takes over `delay` seconds after that one
    // ends (a looping one at the end of the cycle in progress). On an empty track it starts after
    // `delay` seconds.
    TrackEntry& AddAnimation(int track, const std::string& name, bool loop, float delay);
    TrackEntry* GetCurrent(int track) const;
    // What track 0 plays (GetCurrent(0)'s animation, or none) and whether that entry IsComplete,
    // kept here as the track changes: figures are asked about it every frame, and the entry lies
    // two allocations further away.
    struct Playing {
        const Animation* animation = nullptr;
        bool complete = false;
    };
    const Playing& PlayingOnFirstTrack() const { return firstTrack_; }
    // From now on keeps the same in *mirror as well (null: only here), so that an owner asked
    // every frame reads it from its own memory. The owner calls this with null before the mirror
    // goes.
    void MirrorFirstTrackInto(Playing* mirror);
    void ClearTrack(int track);
    void ClearTracks();

    // Multiplies the speed of every track.
    float TimeScale = 1;

    // Called with the entry and the event for every event an advance crosses.
    int AddEventHandler(EventHandler handler);
    void RemoveEventHandler(int id);

    // Moves every track on by `delta` seconds, switches to queued entries that are due, then
    // delivers the events crossed, in the order they happened.
    void Update(float delta);
    // Poses the skeleton: the setup pose, then every track in order.
    void Apply(Skeleton& skeleton) const;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;
    };
    struct PendingEvent {
        std::shared_ptr<TrackEntry> entry;
        const Event* event;
        float at; // seconds into this advance
    };

    const Animation& Require(const std::string& name) const;
    Track& TrackAt(int track);
    void Begin(Track& track, std::shared_ptr<TrackEntry> entry);
    void UpdateTrack(Track& track, float delta);
    void AdvanceMixing(TrackEntry& entry, float delta);
    void Collect(const std::shared_ptr<TrackEntry>& entry, float from, float to, float speed, float elapsed);
    void Deliver();
    // Brings firstTrack_ up to date; every public change of a track ends with it.
    void NoteFirstTrack();
    static void ApplyEntry(const TrackEntry& entry, Skeleton& skeleton, float alpha);

    std::shared_ptr<const SkeletonData> data_;
    Playing firstTrack_;
    Playing* mirror_ = nullptr;
    std::vector<Track> tracks_;
    std::vector<PendingEvent> pending_;
    std::vector<std::pair<int, EventHandler>> handlers_;
    int nextHandler_ = 1;
};

} // namespace engine

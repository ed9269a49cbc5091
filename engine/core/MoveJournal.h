#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Transform;

// The transforms, among those a cache of world placements watches, that may have moved since the
// cache last looked. The collision layer answers queries between steps after a few objects moved;
// with the journal it re-reads those few instead of every collider's transform.
//
// A watched transform is listed once when it goes out of date (moved itself, or an ancestor
// moved) and stays listed until Take or Clear, so nothing that moved is missed. A transform
// destroyed while listed leaves an empty entry behind, which Take skips. The journal must outlive
// the transforms it watches, or unwatch them first.
class MoveJournal {
public:
    MoveJournal() = default;
    MoveJournal(const MoveJournal&) = delete;
    MoveJournal& operator=(const MoveJournal&) = delete;

    // From now on the transform is listed whenever it goes out of date; it is listed at once if it
    // is out of date already. A transform is watched by one journal at most: the last one asking.
    // The watcher's `key` (what it files the transform under) comes back with it from Take;
    // watching again only changes the key.
    void Watch(Transform& transform, uint32_t key);
    void Unwatch(Transform& transform);
    // The key the transform is watched under here, or kNoKey.
    static constexpr uint32_t kNoKey = UINT32_MAX;
    uint32_t KeyOf(const Transform& transform) const;

    bool empty() const { return listed_.empty(); }
    size_t size() const { return listed_.size(); }
    // Calls visit(key) for every listed transform still alive, brought up to date, and empties
    // the list.
    template <class Visit> void Take(Visit&& visit) {
        for (size_t i = 0; i < listed_.size(); ++i)
            if (Transform* t = listed_[i]) visit(Settle(*t));
        listed_.clear();
    }
    // Empties the list: the cache has re-read everything.
    void Clear();

private:
    friend class Transform;
    static constexpr uint32_t kNotListed = UINT32_MAX;

    void List(Transform& transform);
    static void Unlist(Transform& transform);
    // Unlists and brings up to date (a watched transform that is out of date must be listed, or
    // its next move would not be); gives its key.
    static uint32_t Settle(Transform& transform);

    std::vector<Transform*> listed_;
};

} // namespace engine

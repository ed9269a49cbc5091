/*
 * Keeps the list of watched transforms that went out of date. Each transform stores its journal,
 * its key and its own index in the list, so listing and unlisting need no search.
 */
#include "engine/core/MoveJournal.h"

#include "engine/core/Transform.h"

namespace engine {

void MoveJournal::Watch(Transform& transform, uint32_t key) {
    if (transform.journal_ != this) {
        // The old journal must let go first: it blanks its entry and resets listedAt_, without
        // which List would take the transform as listed here already.
        if (transform.journal_) transform.journal_->Unwatch(transform);
        transform.journal_ = this;
        if (transform.dirty_) List(transform);
    }
    transform.journalKey_ = key;
}

uint32_t MoveJournal::KeyOf(const Transform& transform) const {
    return transform.journal_ == this ? transform.journalKey_ : kNoKey;
}

void MoveJournal::Unwatch(Transform& transform) {
    if (transform.journal_ != this) return;
    // Blanked, not erased: erasing would shift later entries away from the indices their
    // transforms hold.
    if (transform.listedAt_ != kNotListed) listed_[transform.listedAt_] = nullptr;
    Unlist(transform);
    transform.journal_ = nullptr;
}

void MoveJournal::Clear() {
    // Dropping the entries alone would leave listedAt_ set, and List would then ignore later
    // moves.
    for (Transform* t : listed_)
        if (t) Settle(*t);
    listed_.clear();
}

void MoveJournal::List(Transform& transform) {
    if (transform.listedAt_ != kNotListed) return;
    transform.listedAt_ = static_cast<uint32_t>(listed_.size());
    listed_.push_back(&transform);
}

void MoveJournal::Unlist(Transform& transform) {
    transform.listedAt_ = kNotListed;
}

uint32_t MoveJournal::Settle(Transform& transform) {
    Unlist(transform);
    transform.localToWorld();
    return transform.journalKey_;
}

} // namespace engine

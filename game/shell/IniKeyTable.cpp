/*
 * Maps a section and key pair to an optional value through an array of entries that is only
 * appended to and a power-of-two index probed linearly. Each insertion passes through Grow first,
 * which keeps at least half of the index empty, so a probe is sure to end. Erasing only marks an
 * entry dead; its slot is freed when the index is next rebuilt at a larger size.
 */
#include "game/shell/IniKeyTable.h"

#include <algorithm>
#include <stdexcept>

namespace holdout {

void IniKeyTable::reserve(size_t entries) {
    entries_.reserve(entries);
    size_t slots = 16;
    while (slots < entries * 2) slots *= 2;
    if (slots > index_.size()) {
        index_.assign(slots, kEmpty);
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].live)
                index_[Slot(entries_[i].key, entries_[i].hash)] = SlotValue(i, entries_[i].hash);
    }
}

void IniKeyTable::Grow() {
    // Dead entries count too. With 16 slots and 8 entries, (8 + 1) * 2 = 18 exceeds 16, so
    // reserve(16) rebuilds the index with 32 slots.
    if ((entries_.size() + 1) * 2 <= index_.size()) return;
    if (entries_.size() >= UINT32_MAX / 2)
        throw std::length_error("an INI table cannot hold this many settings");
    reserve(std::max<size_t>(entries_.size() * 2, 16));
}

// Linear probing; entries that were erased keep their slot, so a probe passes over them.
size_t IniKeyTable::Slot(const SectionPair& key, uint64_t hash) const {
    size_t mask = index_.size() - 1;
    for (size_t slot = static_cast<size_t>(hash) & mask;; slot = (slot + 1) & mask) {
        uint64_t at = index_[slot];
        if (at == kEmpty) return slot;
        if ((at >> 32) != (hash >> 32)) continue;
        const Entry& e = entries_[EntryOf(at)];
        if (e.live && e.hash == hash && e.key == key) return slot;
    }
}

bool IniKeyTable::try_emplace(SectionPair key, Value value) {
    // Must come before Slot: a rebuild moves the slots, and Slot cannot probe an empty index.
    Grow();
    uint64_t hash = HashOf(key);
    size_t slot = Slot(key, hash);
    if (index_[slot] != kEmpty) return false;
    entries_.push_back({std::move(key), std::move(value), hash, true});
    index_[slot] = SlotValue(entries_.size() - 1, hash);
    ++size_;
    return true;
}

void IniKeyTable::insert_or_assign(SectionPair key, Value value) {
    // Replacing appends a new entry, so the setting moves to the end of the iteration order.
    erase(key);
    try_emplace(std::move(key), std::move(value));
}

bool IniKeyTable::erase(const SectionPair& key) {
    if (index_.empty()) return false;
    size_t slot = Slot(key, HashOf(key));
    if (index_[slot] == kEmpty) return false;
    entries_[EntryOf(index_[slot])].live = false;
    --size_;
    return true;
}

const IniKeyTable::Value* IniKeyTable::find(const SectionPair& key) const {
    if (index_.empty()) return nullptr;
    size_t slot = Slot(key, HashOf(key));
    return index_[slot] == kEmpty ? nullptr : &entries_[EntryOf(index_[slot])].value;
}

} // namespace holdout

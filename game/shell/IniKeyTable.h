#pragma once

#include "game/shell/SectionPair.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace holdout {

// The hash table of an INI table: SectionPair to an optional value. It refers to texts it does not
// own (IniParser2 keeps them). Entries sit side by side in one array with a small open-addressed
// index beside them, so a table of a hundred thousand lines is read without an allocation per
// line. Iteration follows the order entries were added.
class IniKeyTable {
public:
    using Value = std::optional<std::string_view>;
    struct Entry {
        SectionPair key;
        Value value;
        uint64_t hash = 0;
        bool live = true;
    };

    void reserve(size_t entries);
    // Adds the pair unless it is present; false when it was.
    bool try_emplace(SectionPair key, Value value);
    void insert_or_assign(SectionPair key, Value value);
    bool erase(const SectionPair& key);
    const Value* find(const SectionPair& key) const;
    size_t count(const SectionPair& key) const { return find(key) ? 1 : 0; }
    size_t size() const { return size_; }

    template <class F> void ForEach(F&& visit) const {
        for (const Entry& e : entries_)
            if (e.live) visit(e.key, e.value);
    }

private:
    static constexpr uint64_t kEmpty = 0;
    // A slot holds the entry number + 1 in its low half and the top of the entry's hash in its high
    // half, so a probe touches an entry only when the hash already matches.
    static uint64_t SlotValue(size_t entry, uint64_t hash) { return (hash >> 32 << 32) | (entry + 1); }
    static size_t EntryOf(uint64_t slot) { return static_cast<size_t>(slot & 0xFFFFFFFFu) - 1; }
    // The slot holding `key`, or the empty slot where it would go.
    size_t Slot(const SectionPair& key, uint64_t hash) const;
    void Grow();

    std::vector<Entry> entries_;
    std::vector<uint64_t> index_;
    size_t size_ = 0;
};

} // namespace holdout

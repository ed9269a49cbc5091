#pragma once

#include <map>
#include <memory>
#include <utility>

namespace engine {

// What was made from data that others own (a sound buffer from a clip, a decal from a sprite, a
// skeleton's pictures), kept while that data lives, so such caches follow the scenes as the data
// does. Entries are found by the data's address; one whose data was let go is never returned, as
// new data may sit at the same address, and Prune drops those.
template <class Data, class Value> class WhileAliveCache {
public:
    Value* Find(const std::shared_ptr<const Data>& data) {
        auto it = entries_.find(data.get());
        return it != entries_.end() && it->second.data.lock() == data ? &it->second.value : nullptr;
    }
    Value& Put(const std::shared_ptr<const Data>& data, Value value) {
        return (entries_[data.get()] = {data, std::move(value)}).value;
    }
    // Drops the entries whose data is gone, handing each value to `onDrop` first.
    template <class OnDrop> void Prune(OnDrop&& onDrop) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (!it->second.data.expired()) {
                ++it;
                continue;
            }
            onDrop(it->second.value);
            it = entries_.erase(it);
        }
    }
    void Prune() {
        Prune([](const Value&) {});
    }
    template <class Visit> void ForEach(Visit&& visit) const {
        for (const auto& [key, entry] : entries_) visit(entry.value);
    }

private:
    struct Entry {
        std::weak_ptr<const Data> data;
        Value value;
    };
    std::map<const Data*, Entry> entries_;
};

} // namespace engine

#include "engine/core/ObjectIndex.h"

#include "engine/core/GameObject.h"

namespace engine {

size_t ObjectIndex::Add(const std::string& key, GameObject* object) {
    Entry& e = buckets_[key];
    e.objects.push_back(object);
    return e.objects.size() - 1;
}

void ObjectIndex::Remove(const std::string& key, size_t position) {
    auto it = buckets_.find(key);
    if (it == buckets_.end() || position >= it->second.objects.size()) return;
    Entry& e = it->second;
    e.objects[position] = nullptr;
    if (++e.holes * 2 <= e.objects.size()) return;
    Close(e);
    // Names come and go with the levels; a long session would otherwise keep every one it met.
    if (e.objects.empty()) buckets_.erase(it);
}

void ObjectIndex::Close(Entry& e) {
    size_t out = 0;
    for (GameObject* o : e.objects)
        if (o) e.objects[out++] = o;
    e.objects.resize(out);
    e.holes = 0;
    // Tell the objects where they moved.
    for (size_t i = 0; i < e.objects.size(); ++i) e.objects[i]->ReindexedAt(this, i);
}

const std::vector<GameObject*>& ObjectIndex::Bucket(std::string_view key) const {
    static const std::vector<GameObject*> none;
    auto it = buckets_.find(key);
    return it == buckets_.end() ? none : it->second.objects;
}

} // namespace engine

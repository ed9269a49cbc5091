#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

// Objects by a key (name or tag) in creation order, with constant-time removal: a removed entry
// leaves a hole that lookups skip and that is closed once holes make up half of the bucket; a
// bucket left empty goes.
class ObjectIndex {
public:
    // Returns the position to hand back to Remove.
    size_t Add(const std::string& key, GameObject* object);
    void Remove(const std::string& key, size_t position);
    // The bucket of a key, holes included (skip nulls); empty when the key is unknown.
    const std::vector<GameObject*>& Bucket(std::string_view key) const;
    // How many keys have a bucket.
    size_t keyCount() const { return buckets_.size(); }

private:
    struct Entry {
        std::vector<GameObject*> objects;
        size_t holes = 0;
    };
    void Close(Entry& e);
    // Looked up by a view, so a query copies no key.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> buckets_;
};

} // namespace engine

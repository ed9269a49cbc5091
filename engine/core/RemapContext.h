#pragma once

#include "engine/core/Object.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Where a copied tree's objects and components went, for pointing references at the copies.
// A copy is a handful of objects and components, so a sorted list beats a hash table: it fills
// without allocating once it has been used, and a look-up is a few comparisons.
class RemapContext {
public:
    void Add(const Object* original, Object* copy) {
        pairs_.emplace_back(original, copy);
        sorted_ = pairs_.size() < 2;
    }
    // The copy of `original`, or `original` itself when it is not part of the copied tree.
    template <class T> T* Map(T* original) const {
        const Object* key = original;
        if (seen_) seen_(key);
        if (!sorted_) Sort();
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                                   [](const Pair& p, const Object* k) { return std::less<>()(p.first, k); });
        return it != pairs_.end() && it->first == key ? static_cast<T*>(it->second) : original;
    }
    // Told of every object a reference points at as the references are mapped: with no copies
    // added, remapping a component's fields lists what they refer to and changes nothing.
    void OnEachReference(std::function<void(const Object*)> seen) { seen_ = std::move(seen); }
    void Clear() {
        pairs_.clear();
        sorted_ = true;
    }

private:
    using Pair = std::pair<const Object*, Object*>;
    void Sort() const {
        std::sort(pairs_.begin(), pairs_.end(),
                  [](const Pair& a, const Pair& b) { return std::less<>()(a.first, b.first); });
        sorted_ = true;
    }
    mutable std::vector<Pair> pairs_;
    std::function<void(const Object*)> seen_;
    mutable bool sorted_ = true;
};

} // namespace engine

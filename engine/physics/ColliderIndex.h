#pragma once

#include "engine/physics/Shape2D.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;

// What the index knows of one collider since the last refresh.
struct IndexedCollider {
    Collider2D* collider = nullptr; // null in a free slot
    Shape2D shape;
    Aabb2D bounds;
    int layer = 0;
    bool trigger = false;
    bool leaving = false; // its object is queued for destruction
    bool ordered = false; // the slot is in the sweep order
};

// The broadphase: every simulated collider, kept sorted by the left edge of its bounds (sort and
// sweep along X, which suits a long, low field). Overlapping bounds are found by sweeping the
// sorted edges; a query box looks only at the stretch of colliders that can reach it, plus the
// few very wide ones, which every query checks.
class ColliderIndex {
public:
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    // Reads every collider's shape from its transform and re-sorts. Unless `always`, it does so
    // only when some transform moved or a collider joined or left since the last refresh.
    void Refresh(bool always);

    const IndexedCollider& at(uint32_t slot) const { return slots_[slot]; }

    // visit(slotA, slotB) for every pair of colliders whose bounds overlap.
    template <class Visit>
    void ForEachOverlappingBounds(Visit&& visit) const {
        const size_t n = order_.size();
        for (size_t k = 0; k < n; ++k) {
            const float right = maxX_[k], bottom = minY_[k], top = maxY_[k];
            for (size_t m = k + 1; m < n && minX_[m] <= right; ++m)
                if (minY_[m] <= top && bottom <= maxY_[m]) visit(order_[k], order_[m]);
        }
    }

    // visit(collider) for every collider whose bounds meet `box`.
    template <class Visit>
    void ForEachMeeting(const Aabb2D& box, Visit&& visit) const {
        auto from = std::lower_bound(minX_.begin(), minX_.end(), box.minX - widest_) - minX_.begin();
        for (size_t k = static_cast<size_t>(from); k < minX_.size() && minX_[k] <= box.maxX; ++k)
            if (maxX_[k] >= box.minX && minY_[k] <= box.maxY && box.minY <= maxY_[k] && maxX_[k] - minX_[k] <= kWide)
                visit(slots_[order_[k]]);
        for (uint32_t slot : wide_)
            if (slots_[slot].bounds.Overlaps(box)) visit(slots_[slot]);
    }

private:
    static constexpr float kWide = 512;

    void Sort();

    std::vector<IndexedCollider> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> order_; // slots by the left edge of their bounds
    // The sorted edges, parallel to order_, so that sweeps read memory in order.
    std::vector<float> minX_, maxX_, minY_, maxY_;
    std::vector<uint32_t> wide_; // slots of colliders wider than kWide
    float widest_ = 0;           // among the other colliders
    uint64_t seenChanges_ = 0;
    bool membershipChanged_ = true;
};

} // namespace engine

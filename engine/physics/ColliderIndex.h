#pragma once

#include "engine/core/Layers.h"
#include "engine/core/MoveJournal.h"
#include "engine/physics/Shape2D.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;
class Transform;

// What the index knows of one collider since the last refresh.
struct IndexedCollider {
    Collider2D* collider = nullptr; // null in a free slot
    // The collider's own transform, kept so that a full refresh goes straight to it.
    const Transform* transform = nullptr;
    // The top of its transform's hierarchy as of the last full refresh: colliders under different
    // tops cannot belong to one object. With the serial, the pair sweep reads neither collider.
    const Transform* root = nullptr;
    uint64_t serial = 0;
    Shape2D shape;
    Aabb2D bounds;
    Affine2 placedAt;      // the transform the shape was read from
    bool placed = false;   // shape and bounds are those of this collider
    bool lost = false;     // its transform went to infinity or NaN
    uint32_t position = 0; // in the sweep order
    int layer = 0;
    bool trigger = false;
    bool leaving = false;                                  // its object is queued for destruction
    bool ordered = false;                                  // the slot is in the sweep order
    uint32_t sameTransform = kNone;                        // the next collider on the same transform
    static constexpr uint32_t kNone = MoveJournal::kNoKey; // as the journal gives for no collider
};

// The broadphase: every simulated collider, kept sorted by the left edge of its bounds (sort and
// sweep along X, which suits a long, low field). Overlapping bounds are found by sweeping the
// sorted edges; a query box looks only at the stretch of colliders that can reach it, plus the
// few very wide ones, which every query checks.
class ColliderIndex {
public:
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    // Reads the colliders' shapes from their transforms and re-sorts. With `always` every shape is
    // read again (sizes may have changed); otherwise only when some transform moved or a collider
    // joined or left since the last refresh, and only the shapes of colliders whose transforms
    // the journal lists.
    void Refresh(bool always);

    const IndexedCollider& at(uint32_t slot) const { return slots_[slot]; }
    uint32_t SlotOf(const IndexedCollider& e) const { return static_cast<uint32_t>(&e - slots_.data()); }
    // Changes whenever a collider joins, leaves or is placed anew: what was found in the index
    // holds as long as it stays the same.
    uint64_t generation() const { return generation_; }

    // visit(slotA, slotB) for every pair of colliders whose bounds overlap and which may touch:
    // at least one is a trigger, neither is leaving, and their layers touch. The first named is
    // the one earlier in the sweep order. Colliders are swept layer against touching layer, so
    // the many pairs whose layers never touch are not looked at.
    template <class Visit> void ForEachCandidatePair(Visit&& visit) {
        SortIntoLayers();
        for (int low = 0; low < Layers::kCount; ++low) {
            const uint32_t touches = layerTouches_[low];
            for (int high = low; high < Layers::kCount; ++high)
                if ((touches >> high) & 1u) SweepLayers(byLayer_[low], byLayer_[high], low == high, visit);
        }
    }
    // The stretch [first, last) of the sweep order whose colliders, wide ones aside, may meet a box.
    struct Stretch {
        size_t first = 0, last = 0;
    };
    Stretch StretchMeeting(const Aabb2D& box) const {
        auto last = std::upper_bound(minX_.begin(), minX_.end(), box.maxX);
        return {std::min(FirstFrom(box.minX - widest_), static_cast<size_t>(last - minX_.begin())),
                static_cast<size_t>(last - minX_.begin())};
    }
    // visit(collider) for the colliders of `stretch` and the wide ones whose bounds the segment
    // crosses, until enough() says so: the edges are tested in runs, without a branch for each.
    template <class Visit, class Enough>
    void ForEachCrossedIn(const Stretch& stretch, const SegmentProbe2D& segment, Visit&& visit,
                          Enough&& enough) const {
        constexpr size_t kRun = 32;
        std::array<uint8_t, kRun> crossed;
        for (size_t from = stretch.first; from < stretch.last && !enough(); from += kRun) {
            const size_t n = std::min(kRun, stretch.last - from);
            segment.CrossesEach(&minX_[from], &minY_[from], &maxX_[from], &maxY_[from], n, crossed.data());
            for (size_t i = 0; i < n && !enough(); ++i)
                if (crossed[i] && !Wide(minX_[from + i], maxX_[from + i])) visit(slots_[order_[from + i]]);
        }
        for (size_t i = 0; i < wide_.size() && !enough(); ++i) {
            const Aabb2D& b = slots_[wide_[i]].bounds;
            if (segment.Crosses(b.minX, b.minY, b.maxX, b.maxY)) visit(slots_[wide_[i]]);
        }
    }

    // visit(collider) for every collider whose bounds meet `box`.
    template <class Visit> void ForEachMeeting(const Aabb2D& box, Visit&& visit) const {
        Scan(
            box, [](float, float, float, float) { return true; }, visit);
    }
    // visit(collider) for every collider whose bounds the segment crosses.
    template <class Visit> void ForEachCrossedBy(const SegmentProbe2D& segment, Visit&& visit) const {
        Scan(
            segment.bounds(),
            [&](float x0, float y0, float x1, float y1) { return segment.Crosses(x0, y0, x1, y1); }, visit);
    }

private:
    static constexpr float kWide = 512;
    // Wide colliders are kept apart from the sweep's stretches and looked at by every query.
    static bool Wide(float minX, float maxX) { return maxX - minX > kWide; }
    // All of the tests, taken together without a branch between them (the sweep's hot loop).
    static bool Meets(bool a, bool b, bool c, bool d) {
        return (static_cast<unsigned>(a) & static_cast<unsigned>(b) & static_cast<unsigned>(c) &
                static_cast<unsigned>(d)) != 0;
    }
    static constexpr uint8_t kTrigger = 1, kLeaving = 2;
    static constexpr uint8_t kNoLayer = 255;

    // One collider as the pair sweep of its layer sees it.
    struct LayerEdge {
        float minX, maxX, minY, maxY;
        uint32_t position; // in the sweep order
        bool trigger;
    };
    // Fills byLayer_ (in sweep order, leaving colliders left out) and layerTouches_.
    void SortIntoLayers();
    // The pairs of `a` against `b` (of one layer against itself when `same`), each pair once: both
    // lists are in sweep order, and each edge is tested against the later edges of the other list
    // that start before it ends, as the one-list sweep does.
    template <class Visit>
    void SweepLayers(const std::vector<LayerEdge>& a, const std::vector<LayerEdge>& b, bool same,
                     Visit& visit) const {
        if (a.empty() || b.empty()) return;
        auto scan = [&](const LayerEdge& e, const std::vector<LayerEdge>& others, size_t from) {
            for (size_t m = from; m < others.size() && others[m].minX <= e.maxX; ++m) {
                const LayerEdge& o = others[m];
                if ((o.minY <= e.maxY) & (e.minY <= o.maxY) & (e.trigger | o.trigger))
                    visit(order_[e.position], order_[o.position]);
            }
        };
        if (same) {
            for (size_t i = 0; i < a.size(); ++i) scan(a[i], a, i + 1);
            return;
        }
        size_t i = 0, j = 0;
        while (i < a.size() && j < b.size()) {
            if (a[i].position < b[j].position)
                scan(a[i++], b, j);
            else
                scan(b[j++], a, i);
        }
    }

    static constexpr size_t kFewMoves = 512;

    // Reads the shape from the transform `m`, parking it out of reach if it is not finite.
    static void Place(IndexedCollider& e, const Affine2& m);
    // Re-reads the collider in `slot` if it moved (or always), noting it in moved_.
    void Reread(uint32_t slot, bool always);
    // The sort's keys: the sweep order: left edge and then serial.
    struct SortKey {
        float minX;
        uint32_t slot;
        uint64_t serial;
        bool operator<(const SortKey& o) const { return minX != o.minX ? minX < o.minX : serial < o.serial; }
    };
    SortKey KeyOf(uint32_t slot) const;
    bool Before(uint32_t a, uint32_t b) const;
    void Sort();
    // Copies bounds, layers and flags into the arrays in sweep order.
    void Copy();
    // Moves one collider whose bounds changed to its place in the sweep order; false when that
    // needs a full sort (it became wide, or stopped being wide).
    bool Reposition(uint32_t slot);
    // Moves it by swaps to where its left edge belongs.
    void Slide(uint32_t slot);
    void Swap(size_t i, size_t j);
    bool MoversInOrder() const;
    // The first position in the sweep order whose left edge is at or right of x (a binary search
    // without unpredictable branches).
    size_t FirstFrom(float x) const {
        const float* base = minX_.data();
        size_t n = minX_.size();
        if (n == 0) return 0;
        while (n > 1) {
            size_t half = n / 2;
            base = base[half - 1] < x ? base + half : base;
            n -= half;
        }
        return static_cast<size_t>(base - minX_.data()) + (*base < x ? 1 : 0);
    }

    // The colliders whose bounds meet `box` and pass `accept(minX, minY, maxX, maxY)`: the stretch
    // of the sweep order that can reach the box, then the wide ones.
    template <class Accept, class Visit> void Scan(const Aabb2D& box, Accept&& accept, Visit&& visit) const {
        for (size_t k = FirstFrom(box.minX - widest_); k < minX_.size() && minX_[k] <= box.maxX; ++k)
            if (Meets(maxX_[k] >= box.minX, minY_[k] <= box.maxY, box.minY <= maxY_[k],
                      !Wide(minX_[k], maxX_[k])) &&
                accept(minX_[k], minY_[k], maxX_[k], maxY_[k]))
                visit(slots_[order_[k]]);
        for (uint32_t slot : wide_) {
            const Aabb2D& b = slots_[slot].bounds;
            if (b.Overlaps(box) && accept(b.minX, b.minY, b.maxX, b.maxY)) visit(slots_[slot]);
        }
    }

    std::vector<IndexedCollider> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> order_; // slots by the left edge of their bounds
    // The sorted edges, parallel to order_, so that sweeps read memory in order.
    std::vector<float> minX_, maxX_, minY_, maxY_;
    std::vector<uint8_t> layers_; // the collider's layer, kNoLayer for one unknown
    std::vector<uint8_t> flags_;  // kTrigger, kLeaving
    std::array<std::vector<LayerEdge>, Layers::kCount> byLayer_;
    std::array<uint32_t, Layers::kCount> layerTouches_{};
    std::vector<SortKey> keys_;
    std::vector<uint32_t> wide_;  // slots of colliders wider than kWide
    float widest_ = 0;            // among the other colliders
    size_t joined_ = 0;           // colliders added since the last sort
    std::vector<uint32_t> moved_; // slots re-read by the last refresh
    // The colliders' transforms that may have moved, each filed under the slot of one of its
    // colliders; the others on the same transform follow through IndexedCollider::sameTransform.
    MoveJournal journal_;
    bool membershipChanged_ = true;
    uint64_t generation_ = 0;
};

} // namespace engine

#include "engine/physics/ColliderIndex.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSettings.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kNowhere = 3e38f;
}

void ColliderIndex::Add(Collider2D& collider) {
    if (collider.slot_ != Collider2D::kNoSlot) return;
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    IndexedCollider& entry = slots_[slot];
    entry.collider = &collider;
    entry.transform = &collider.transform();
    entry.serial = collider.serial();
    entry.placed = false;
    entry.sameTransform = journal_.KeyOf(collider.transform());
    journal_.Watch(collider.transform(), slot);
    if (!entry.ordered) {
        entry.ordered = true;
        order_.push_back(slot);
    }
    collider.slot_ = slot;
    membershipChanged_ = true;
    ++generation_;
    ++joined_;
}

void ColliderIndex::Remove(Collider2D& collider) {
    if (collider.slot_ == Collider2D::kNoSlot) return;
    const uint32_t slot = collider.slot_;
    IndexedCollider& entry = slots_[slot];
    // Out of its transform's chain; the transform stays watched while other colliders are on it.
    Transform& transform = collider.transform();
    uint32_t head = journal_.KeyOf(transform);
    if (head == slot) {
        if (entry.sameTransform == IndexedCollider::kNone)
            journal_.Unwatch(transform);
        else
            journal_.Watch(transform, entry.sameTransform);
    } else {
        uint32_t before = head;
        while (slots_[before].sameTransform != slot) before = slots_[before].sameTransform;
        slots_[before].sameTransform = entry.sameTransform;
    }
    entry.sameTransform = IndexedCollider::kNone;
    // The slot leaves the sweep order at the next refresh; until then it may be taken again.
    entry.collider = nullptr;
    ++generation_;
    freeSlots_.push_back(slot);
    collider.slot_ = Collider2D::kNoSlot;
    membershipChanged_ = true;
}

void ColliderIndex::Place(IndexedCollider& e, const Affine2& m) {
    e.shape = e.collider->WorldShape();
    e.bounds = e.shape.Bounds();
    e.placedAt = m;
    e.placed = true;
    const Aabb2D& b = e.bounds;
    // A transform gone to infinity or NaN: parked out of reach of every pair and query, so that
    // the sort stays well defined.
    e.lost = !std::isfinite(b.minX + b.minY + b.maxX + b.maxY);
    if (e.lost) e.bounds = {kNowhere, kNowhere, kNowhere, kNowhere};
}

void ColliderIndex::Reread(uint32_t slot, bool always) {
    IndexedCollider& e = slots_[slot];
    const Collider2D& c = *e.collider;
    const Affine2& m = e.transform->localToWorld();
    const Affine2& was = e.placedAt;
    bool moved =
        m.a != was.a || m.b != was.b || m.c != was.c || m.d != was.d || m.tx != was.tx || m.ty != was.ty;
    if (always || moved || !e.placed) {
        Place(e, m);
        moved_.push_back(slot);
    }
    // Layers and flags matter to the pair sweep only, which always follows a full refresh.
    if (always) {
        e.root = e.transform;
        while (e.root->parent()) e.root = e.root->parent();
        e.layer = c.gameObject().layer();
        e.trigger = c.isTrigger;
        e.leaving = e.lost || c.gameObject().destroyQueued();
    }
}

void ColliderIndex::Refresh(bool always) {
    if (!always && !membershipChanged_ && journal_.empty()) return;
    const bool full = always || membershipChanged_;
    if (membershipChanged_)
        std::erase_if(order_, [&](uint32_t slot) {
            IndexedCollider& e = slots_[slot];
            if (e.collider) return false;
            e.ordered = false;
            return true;
        });
    moved_.clear();
    // When much has moved (a step, a scene) one pass over the colliders is quicker than looking
    // each listed transform up.
    if (full || journal_.size() * 4 > slots_.size()) {
        // In slot order, which follows creation and so, mostly, memory.
        for (uint32_t slot = 0; slot < slots_.size(); ++slot)
            if (slots_[slot].collider) Reread(slot, always);
        journal_.Clear();
    } else {
        journal_.Take([&](uint32_t first) {
            for (uint32_t slot = first; slot != IndexedCollider::kNone; slot = slots_[slot].sameTransform)
                Reread(slot, false);
        });
    }
    // Between steps (queries after a few objects moved) the movers are slid into place; otherwise
    // the whole order is sorted again.
    bool placed = !full && moved_.size() <= kFewMoves;
    for (size_t i = 0; placed && i < moved_.size(); ++i) placed = Reposition(moved_[i]);
    // Sliding one mover can stop at another that has not been slid yet: further passes slide it
    // on, and when two leave the order broken, sorting is quicker.
    for (int pass = 0; placed && pass < 2 && !MoversInOrder(); ++pass)
        for (uint32_t slot : moved_) Slide(slot);
    if (!placed || !MoversInOrder()) {
        Sort();
        Copy();
    }
    if (full || !moved_.empty()) ++generation_;
    membershipChanged_ = false;
}

ColliderIndex::SortKey ColliderIndex::KeyOf(uint32_t slot) const {
    const IndexedCollider& e = slots_[slot];
    return {e.bounds.minX, slot, e.serial};
}

bool ColliderIndex::Before(uint32_t a, uint32_t b) const {
    return KeyOf(a) < KeyOf(b);
}

bool ColliderIndex::Reposition(uint32_t slot) {
    const IndexedCollider& e = slots_[slot];
    const Aabb2D& b = e.bounds;
    size_t k = e.position;
    bool wasWide = Wide(minX_[k], maxX_[k]), isWide = Wide(b.minX, b.maxX);
    if (wasWide != isWide) return false;
    minX_[k] = b.minX, maxX_[k] = b.maxX, minY_[k] = b.minY, maxY_[k] = b.maxY;
    if (!isWide) widest_ = std::max(widest_, b.maxX - b.minX);
    Slide(slot);
    return true;
}

void ColliderIndex::Slide(uint32_t slot) {
    size_t k = slots_[slot].position;
    for (; k > 0 && Before(slot, order_[k - 1]); --k) Swap(k, k - 1);
    for (; k + 1 < order_.size() && Before(order_[k + 1], slot); ++k) Swap(k, k + 1);
}

// The colliders that did not move are still in order among themselves, so the order holds when
// every mover is in order with its neighbours.
bool ColliderIndex::MoversInOrder() const {
    for (uint32_t slot : moved_) {
        size_t k = slots_[slot].position;
        if ((k > 0 && minX_[k - 1] > minX_[k]) || (k + 1 < minX_.size() && minX_[k] > minX_[k + 1]))
            return false;
    }
    return true;
}

void ColliderIndex::Swap(size_t i, size_t j) {
    std::swap(order_[i], order_[j]);
    std::swap(minX_[i], minX_[j]), std::swap(maxX_[i], maxX_[j]);
    std::swap(minY_[i], minY_[j]), std::swap(maxY_[i], maxY_[j]);
    std::swap(layers_[i], layers_[j]), std::swap(flags_[i], flags_[j]);
    slots_[order_[i]].position = static_cast<uint32_t>(i);
    slots_[order_[j]].position = static_cast<uint32_t>(j);
}

// Sorted on keys copied side by side, so that comparisons read memory in order rather than each
// collider's entry. Between steps the order barely changes, and insertion sort is close to one
// pass; when many colliders joined at once (a scene loaded) a full sort is quicker.
void ColliderIndex::Sort() {
    keys_.resize(order_.size());
    for (size_t k = 0; k < order_.size(); ++k) keys_[k] = KeyOf(order_[k]);
    if (joined_ > 64) {
        std::sort(keys_.begin(), keys_.end());
    } else {
        for (size_t i = 1; i < keys_.size(); ++i) {
            const SortKey key = keys_[i];
            size_t k = i;
            for (; k > 0 && key < keys_[k - 1]; --k) keys_[k] = keys_[k - 1];
            keys_[k] = key;
        }
    }
    for (size_t k = 0; k < keys_.size(); ++k) order_[k] = keys_[k].slot;
    joined_ = 0;
}

void ColliderIndex::SortIntoLayers() {
    for (auto& edges : byLayer_) edges.clear();
    for (size_t k = 0; k < order_.size(); ++k) {
        if ((flags_[k] & kLeaving) || layers_[k] == kNoLayer) continue;
        byLayer_[layers_[k]].push_back(
            {minX_[k], maxX_[k], minY_[k], maxY_[k], static_cast<uint32_t>(k), (flags_[k] & kTrigger) != 0});
    }
    const PhysicsSettings& settings = PhysicsSettings::Get();
    for (int layer = 0; layer < Layers::kCount; ++layer) layerTouches_[layer] = settings.TouchedBy(layer);
}

void ColliderIndex::Copy() {
    const size_t n = order_.size();
    minX_.resize(n), maxX_.resize(n), minY_.resize(n), maxY_.resize(n);
    layers_.resize(n), flags_.resize(n);
    wide_.clear();
    widest_ = 0;
    for (size_t k = 0; k < n; ++k) {
        IndexedCollider& e = slots_[order_[k]];
        e.position = static_cast<uint32_t>(k);
        const Aabb2D& b = e.bounds;
        minX_[k] = b.minX, maxX_[k] = b.maxX, minY_[k] = b.minY, maxY_[k] = b.maxY;
        const bool known = e.layer >= 0 && e.layer < Layers::kCount;
        layers_[k] = known ? static_cast<uint8_t>(e.layer) : kNoLayer;
        flags_[k] = static_cast<uint8_t>((e.trigger ? kTrigger : 0) | (e.leaving ? kLeaving : 0));
        if (Wide(b.minX, b.maxX))
            wide_.push_back(order_[k]);
        else
            widest_ = std::max(widest_, b.maxX - b.minX);
    }
}

} // namespace engine

/*
 * Merges the sorted touching pairs of a step with the sorted contacts kept from the step before,
 * turns the difference into events, and runs the behaviours' callbacks only once the new list is
 * in place. Between steps Leave ends a single collider's contacts, finding them through the count
 * and partner serials that Note leaves on the colliders. Contacts ended that way are only marked
 * gone, so positions and pointers into the list stay valid while callbacks run.
 */
#include "engine/physics/TriggerContacts.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

bool TriggerContacts::Receives(const Collider2D* c) {
    return c && c->simulated() && !c->gameObject().destroyQueued();
}

// Calls the behaviours on the receiver's side only, so callers call it twice, with the sides
// swapped, to reach both.
void TriggerContacts::Tell(Collider2D& receiver, Collider2D& other, Kind kind) {
    static constexpr const char* kWhat[] = {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"};
    static constexpr void (Behaviour::*kCall[])(Collider2D&) = {
        &Behaviour::OnTriggerEnter2D, &Behaviour::OnTriggerStay2D, &Behaviour::OnTriggerExit2D};
    // All three tables are indexed by Kind, so their order must stay Begin, Continue, End.
    static constexpr uint8_t kIgnores[] = {Behaviour::kIgnoresEnter, Behaviour::kIgnoresStay,
                                           Behaviour::kIgnoresExit};
    const size_t k = static_cast<size_t>(kind);
    // Index loop, with the list fetched and the receiver checked before every call: a callback may
    // add components, deactivate either side or queue it for destruction.
    for (size_t i = 0; Receives(&receiver); ++i) {
        std::span<ObjectBehaviours::Entry> behaviours = receiver.receivers_.Of(receiver.gameObject());
        if (i >= behaviours.size()) break;
        ObjectBehaviours::Entry& entry = behaviours[i];
        if (entry.ignores & kIgnores[k]) continue;
        Behaviour* b = entry.behaviour;
        // Refreshed before the call, because the callback may change the list that `entry` points
        // into.
        entry.ignores = b->ignoredTriggerCalls();
        if ((entry.ignores & kIgnores[k]) || !b->isActiveAndEnabled()) continue;
        b->world().Guarded(*b, kWhat[k], [&] { (b->*kCall[k])(other); });
    }
}

// Binary search, so contacts_ must be sorted by key; a gone contact counts as not found.
TriggerContacts::Contact* TriggerContacts::Find(const Key& key) {
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                               [](const Contact& c, const Key& k) { return c.key < k; });
    return it != contacts_.end() && it->key == key && !it->gone ? &*it : nullptr;
}

// Walks both lists with one cursor each. With old keys (1,2), (1,5) and pairs (1,2), (3,4), the
// first is kept, (1,5) ends at position 1 of the old list, and (3,4) begins at position 1 of the
// new one.
void TriggerContacts::Update(const std::vector<TouchingPair>& pairs) {
    // Must come before the merge, which moves the references out of the contacts that Note reads
    // here.
    Note(contacts_, false);
    next_.clear();
    events_.clear();
    size_t old = 0, now = 0;
    while (old < contacts_.size() || now < pairs.size()) {
        Key nowKey = now < pairs.size() ? Key{pairs[now].serialA, pairs[now].serialB} : Key{};
        bool ended = now == pairs.size() || (old < contacts_.size() && contacts_[old].key < nowKey);
        if (ended) {
            Contact& c = contacts_[old];
            // An end is due only after a delivered begin, and Leave has already dealt with the
            // gone ones.
            if (c.announced && !c.gone) events_.push_back({Kind::End, static_cast<uint32_t>(old)});
            ++old;
            continue;
        }
        const uint32_t at = static_cast<uint32_t>(next_.size());
        if (old < contacts_.size() && contacts_[old].key == nowKey) {
            // A lasting contact keeps its references: the same two colliders, by their serials.
            Contact& was = contacts_[old++];
            // A contact that was gone but touches again, or whose begin was never delivered,
            // starts over with Begin.
            bool announced = !was.gone && was.announced;
            next_.push_back(
                {nowKey, std::move(was.a), std::move(was.b), pairs[now].a, pairs[now].b, announced});
        } else {
            next_.push_back({nowKey, pairs[now].a, pairs[now].b, pairs[now].a, pairs[now].b, false});
        }
        events_.push_back({next_.back().announced ? Kind::Continue : Kind::Begin, at});
        ++now;
    }
    std::swap(contacts_, next_);
    gone_ = 0;
    // Recorded before delivery, so that a collider leaving inside a callback can already find its
    // new contacts.
    Note(contacts_, true);
    for (const Event& e : events_) Deliver(e);
}

void TriggerContacts::Deliver(const Event& e) {
    // Ended contacts are in the list of the step before, which next_ holds until the next step.
    Contact& c = e.kind == Kind::End ? next_[e.contact] : contacts_[e.contact];
    if (e.kind == Kind::End) {
        Tell(*c.liveA, *c.liveB, Kind::End);
        Tell(*c.liveB, *c.liveA, Kind::End);
        return;
    }
    // Gone: ended by a callback before its turn.
    if (c.gone || !Receives(c.liveA) || !Receives(c.liveB)) return;
    // Set before the calls, so Drop reports the contact as announced if a callback makes a side
    // leave.
    if (e.kind == Kind::Begin) c.announced = true;
    Tell(*c.liveA, *c.liveB, e.kind);
    Tell(*c.liveB, *c.liveA, e.kind);
}

void TriggerContacts::Note(const std::vector<Contact>& contacts, bool record) {
    for (const Contact& c : contacts) {
        Collider2D *a = c.gone ? c.a.get() : c.liveA, *b = c.gone ? c.b.get() : c.liveB;
        if (a) a->contacts_ = record ? a->contacts_ + 1 : 0;
        if (!b) continue;
        b->contacts_ = record ? b->contacts_ + 1 : 0;
        // Only the later collider needs its partners listed: contacts where it comes first lie
        // side by side in key order.
        if (record)
            b->earlierPartners_.push_back(c.key.low);
        else
            b->earlierPartners_.clear();
    }
}

bool TriggerContacts::Drop(Contact& c, Collider2D& leaving) {
    c.gone = true;
    ++gone_;
    Collider2D* other = c.liveA == &leaving ? c.liveB : c.liveA;
    if (other->contacts_ > 0) --other->contacts_;
    return c.announced;
}

void TriggerContacts::Leave(Collider2D& collider) {
    if (collider.contacts_ == 0) return;
    collider.contacts_ = 0;
    // The others are told in the order of the contacts' keys, as a full pass would.
    std::vector<Contact*> ending;
    // These contacts have the partner's lower serial first in their key, so they sort before the
    // collider's own range below.
    for (uint64_t partner : collider.earlierPartners_)
        if (Contact* c = Find({partner, collider.serial()})) ending.push_back(c);
    collider.earlierPartners_.clear();
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), Key{collider.serial(), 0},
                               [](const Contact& c, const Key& k) { return c.key < k; });
    for (; it != contacts_.end() && it->key.low == collider.serial(); ++it)
        if (!it->gone) ending.push_back(&*it);
    std::vector<Collider2D*> others;
    // Every contact is dropped before the first callback, so a nested Leave does not end the same
    // one again.
    for (Contact* c : ending)
        if (Drop(*c, collider)) others.push_back(c->liveA == &collider ? c->liveB : c->liveA);
    for (Collider2D* other : others) Tell(*other, collider, Kind::End);
}

} // namespace engine

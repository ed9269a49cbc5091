#include "engine/physics/TriggerContacts.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

bool TriggerContacts::Receives(const Collider2D* c) {
    return c && c->simulated() && !c->gameObject().destroyQueued();
}

void TriggerContacts::Tell(const Ref<Collider2D>& receiver, const Ref<Collider2D>& other, Kind kind) {
    static constexpr const char* kWhat[] = {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"};
    static constexpr void (Behaviour::*kCall[])(Collider2D&) = {
        &Behaviour::OnTriggerEnter2D, &Behaviour::OnTriggerStay2D, &Behaviour::OnTriggerExit2D};
    const size_t k = static_cast<size_t>(kind);
    // Index loop, with the list fetched and both sides checked before every call: a callback may
    // add components, deactivate or destroy either side.
    for (size_t i = 0; Receives(receiver.get()) && other; ++i) {
        const auto& behaviours = receiver->receivers_.Of(receiver->gameObject());
        if (i >= behaviours.size()) break;
        Behaviour* b = behaviours[i].get();
        if (!b || !b->isActiveAndEnabled()) continue;
        Collider2D& with = *other;
        b->world().Guarded(*b, kWhat[k], [&] { (b->*kCall[k])(with); });
    }
}

TriggerContacts::Contact* TriggerContacts::Find(const Key& key) {
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                               [](const Contact& c, const Key& k) { return c.key < k; });
    return it != contacts_.end() && it->key == key ? &*it : nullptr;
}

void TriggerContacts::Update(const std::vector<TouchingPair>& pairs) {
    next_.clear();
    events_.clear();
    size_t old = 0, now = 0;
    while (old < contacts_.size() || now < pairs.size()) {
        Key nowKey = now < pairs.size() ? Key{pairs[now].serialA, pairs[now].serialB} : Key{};
        bool ended = now == pairs.size() || (old < contacts_.size() && contacts_[old].key < nowKey);
        if (ended) {
            Contact& c = contacts_[old++];
            if (c.announced) events_.push_back({Kind::End, c.key, c.a, c.b});
            continue;
        }
        bool lasting = old < contacts_.size() && contacts_[old].key == nowKey;
        bool announced = lasting && contacts_[old++].announced;
        next_.push_back({nowKey, pairs[now].a, pairs[now].b, announced});
        events_.push_back({announced ? Kind::Continue : Kind::Begin, nowKey, pairs[now].a, pairs[now].b});
        ++now;
    }
    Count(contacts_, 0);
    std::swap(contacts_, next_);
    Count(contacts_, 1);
    for (const Event& e : events_) Deliver(e);
}

void TriggerContacts::Deliver(const Event& e) {
    if (e.kind == Kind::End) {
        Tell(e.a, e.b, Kind::End);
        Tell(e.b, e.a, Kind::End);
        return;
    }
    if (!Receives(e.a.get()) || !Receives(e.b.get())) return;
    if (e.kind == Kind::Begin) {
        Contact* c = Find(e.key);
        if (!c) return; // ended by a callback before its turn
        c->announced = true;
    }
    Tell(e.a, e.b, e.kind);
    Tell(e.b, e.a, e.kind);
}

// Sets (with 0) or counts up (with 1) the contacts of every collider in `contacts`.
void TriggerContacts::Count(const std::vector<Contact>& contacts, uint32_t step) {
    for (const Contact& c : contacts)
        for (Collider2D* side : {c.a.get(), c.b.get()})
            if (side) side->contacts_ = step ? side->contacts_ + 1 : 0;
}

void TriggerContacts::Leave(Collider2D& collider) {
    if (collider.contacts_ == 0) return;
    collider.contacts_ = 0;
    std::vector<Ref<Collider2D>> others;
    std::erase_if(contacts_, [&](const Contact& c) {
        bool involved = c.a == &collider || c.b == &collider;
        if (!involved) return false;
        Collider2D* other = c.a == &collider ? c.b.get() : c.a.get();
        if (other && other->contacts_ > 0) --other->contacts_;
        if (c.announced) others.push_back(c.a == &collider ? c.b : c.a);
        return true;
    });
    Ref<Collider2D> leaving(&collider);
    for (const Ref<Collider2D>& other : others) Tell(other, leaving, Kind::End);
}

} // namespace engine

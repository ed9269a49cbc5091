#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

#include <compare>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;
class World;

// Two colliders that overlap this step and may touch, the one created first as `a`.
struct TouchingPair {
    uint64_t serialA, serialB;
    Collider2D* a;
    Collider2D* b;

    bool operator<(const TouchingPair& o) const {
        return serialA != o.serialA ? serialA < o.serialA : serialB < o.serialB;
    }
};

// The trigger contacts that last from step to step, and the begin / continue / end calls they
// make on the behaviours of both colliders' objects. Contacts are kept and delivered in the
// order of the colliders' creation serials, so a run repeats exactly.
class TriggerContacts {
public:
    // Takes this step's pairs (sorted by serials) and delivers: begin for new pairs, continue
    // for lasting ones, end for those gone.
    void Update(const std::vector<TouchingPair>& pairs);
    // A collider leaving the simulation (disabled, deactivated, destroyed) ends its contacts at
    // once; the other sides get their end call now, while the leaving collider still exists.
    void Leave(Collider2D& collider);
    size_t size() const { return contacts_.size() - gone_; }

private:
    struct Key {
        uint64_t low = 0, high = 0;
        auto operator<=>(const Key&) const = default;
    };
    // While a contact is not gone both its colliders live: a collider leaves the simulation, and
    // so ends its contacts, before it can be destroyed, and nothing is destroyed during a step.
    // The plain pointers serve then; the references are for telling what a gone one's sides became.
    struct Contact {
        Key key;
        Ref<Collider2D> a, b;
        Collider2D* liveA;
        Collider2D* liveB;
        bool announced = false; // its begin was delivered
        bool gone = false;      // ended by a collider leaving; dropped at the next step
    };
    enum class Kind { Begin, Continue, End };
    // A call to make, naming its contact by position: in contacts_ for begin and continue, in
    // the step before's list for end.
    struct Event {
        Kind kind;
        uint32_t contact;
    };

    static bool Receives(const Collider2D* c);
    static void Tell(Collider2D& receiver, Collider2D& other, Kind kind);
    Contact* Find(const Key& key);
    // Forgets (with false) or records (with true) on both sides of every contact in `contacts`
    // what lets a leaving collider find its contacts.
    static void Note(const std::vector<Contact>& contacts, bool record);
    void Deliver(const Event& e);
    // Ends the contact without telling anyone; true if it was announced.
    bool Drop(Contact& c, Collider2D& leaving);

    std::vector<Contact> contacts_; // sorted by key
    size_t gone_ = 0;               // contacts_ entries that are gone
    std::vector<Contact> next_;
    std::vector<Event> events_;
};

} // namespace engine

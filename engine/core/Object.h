#pragma once

#include <cstdint>

namespace engine {

// Names one object's life: a slot of the liveness table and the generation the slot had while
// the object lived. Slots are reused, with the next generation, so a lifeline can outlive its
// object and still tell that it is gone. Plain data: copying it touches no memory of the object.
class Lifeline {
public:
    Lifeline() = default;
    bool alive() const;

private:
    friend class Lifelines;
    Lifeline(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}

    // The empty lifeline names slot 0, which never lives.
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// The liveness table: one generation per slot, dense, so that checking a reference reads a few
// bytes that stay in the cache instead of a record beside each object. Everything runs on one
// thread. The storage is plain and constant-initialised, so objects made during static
// initialisation find it ready.
class Lifelines {
public:
    // A new slot (or a freed one, at its next generation) for an object coming to life.
    static Lifeline Begin();
    // Ends the life: its references stop being alive. Ending it twice does nothing.
    static void End(const Lifeline& life);
    static bool Alive(const Lifeline& life) { return generations_[life.slot_] == life.generation_; }

private:
    // Until the first object, the table is slot 0 alone.
    static inline uint32_t emptyTable_[1] = {1};
    static inline uint32_t* generations_ = emptyTable_;
    static inline uint32_t size_ = 0, capacity_ = 0;
    static inline uint32_t* free_ = nullptr; // slots to reuse, as a stack
    static inline uint32_t freeCount_ = 0;
};

inline bool Lifeline::alive() const {
    return Lifelines::Alive(*this);
}

// Base of everything a Ref can point at (objects and components).
class Object {
public:
    Object() : life_(Lifelines::Begin()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { Lifelines::End(life_); }

    // False from the moment the engine destroys the object; references then compare equal to none.
    bool IsAlive() const { return life_.alive(); }
    const Lifeline& lifeline() const { return life_; }

protected:
    void MarkDestroyed() { Lifelines::End(life_); }

private:
    Lifeline life_;
};

} // namespace engine

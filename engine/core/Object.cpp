#include "engine/core/Object.h"

#include <cstdlib>
#include <new>

namespace engine {

namespace {
// A slot whose generation reached this is retired instead of reused, so that a generation never
// comes round again to match a reference to an object long gone.
constexpr uint32_t kLastGeneration = UINT32_MAX;

uint32_t* Grown(uint32_t* data, uint32_t capacity) {
    auto* grown = static_cast<uint32_t*>(std::realloc(data, sizeof(uint32_t) * capacity));
    if (!grown) throw std::bad_alloc();
    return grown;
}
} // namespace

Lifeline Lifelines::Begin() {
    if (freeCount_ > 0) {
        const uint32_t slot = free_[--freeCount_];
        return {slot, generations_[slot]};
    }
    if (size_ == 0) {
        // Slot 0 is the empty lifeline's, alive under no generation it can hold.
        capacity_ = 1024;
        generations_ = Grown(nullptr, capacity_);
        free_ = Grown(nullptr, capacity_);
        generations_[0] = 1;
        size_ = 1;
    }
    if (size_ == capacity_) {
        capacity_ *= 2;
        generations_ = Grown(generations_, capacity_);
        free_ = Grown(free_, capacity_);
    }
    const uint32_t slot = size_++;
    generations_[slot] = 0;
    return {slot, 0};
}

void Lifelines::End(const Lifeline& life) {
    if (!Alive(life) || life.slot_ == 0) return;
    uint32_t& generation = generations_[life.slot_];
    if (generation == kLastGeneration - 1) {
        generation = kLastGeneration;
        return;
    }
    ++generation;
    free_[freeCount_++] = life.slot_;
}

} // namespace engine

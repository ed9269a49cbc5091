#pragma once

#include <cstddef>

namespace engine {

// Memory for objects and components. The game makes hundreds of them during a frame and destroys
// them in a batch at its end, a pattern the general allocator serves slowly (its quick per-size
// caches are a few blocks deep, so most blocks go through its sorting bins). Here blocks of one
// size class are cut from shared slabs and a released block goes on its class's free list, to be
// handed to the next object of that size: no search, no merging, and recently used memory.
// Slabs are kept for the life of the program. One thread only, like the rest of the engine.
class BlockPool {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* block, std::size_t size) noexcept;
};

// The pool's blocks for a standard container whose buffers come and go with the objects.
template <class T> struct PoolAllocator {
    static_assert(alignof(T) <= alignof(std::max_align_t));
    using value_type = T;
    PoolAllocator() = default;
    template <class U> PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool::Release(p, n * sizeof(T)); }
    template <class U> bool operator==(const PoolAllocator<U>&) const { return true; }
};

} // namespace engine

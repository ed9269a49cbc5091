#include "engine/core/BlockPool.h"

#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A block on a free list stays out of bounds, so a use after destruction is still caught.
#define HOLDOUT_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define HOLDOUT_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define HOLDOUT_POISON(p, n) ((void)(p), (void)(n))
#define HOLDOUT_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

namespace {

constexpr std::size_t kGrain = 16; // the default alignment of new, kept by every block
constexpr std::size_t kLargest = 2048;
constexpr std::size_t kSlab = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    FreeBlock* free[kLargest / kGrain + 1] = {};
    std::vector<char*> slabs;
    char* cut = nullptr; // the unused rest of the newest slab
    std::size_t left = 0;
};

// Never destroyed: objects held by static stores are released after static destructors run.
Pools& ThePools() {
    static Pools* pools = new Pools;
    return *pools;
}

std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 1 : (size + kGrain - 1) / kGrain;
}

} // namespace

void* BlockPool::Allocate(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    std::size_t cls = ClassOf(size);
    std::size_t bytes = cls * kGrain;
    Pools& p = ThePools();
    if (FreeBlock* b = p.free[cls]) {
        HOLDOUT_UNPOISON(b, bytes);
        p.free[cls] = b->next;
        return b;
    }
    if (p.left < bytes) {
        p.slabs.push_back(static_cast<char*>(::operator new(kSlab)));
        p.cut = p.slabs.back();
        p.left = kSlab;
    }
    void* b = p.cut;
    p.cut += bytes;
    p.left -= bytes;
    return b;
}

void BlockPool::Release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargest) {
        ::operator delete(block, size);
        return;
    }
    std::size_t cls = ClassOf(size);
    Pools& p = ThePools();
    auto* b = static_cast<FreeBlock*>(block);
    b->next = p.free[cls];
    p.free[cls] = b;
    HOLDOUT_POISON(b, cls * kGrain);
}

} // namespace engine

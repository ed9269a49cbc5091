#include "engine/core/BlockPool.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Held {
    unsigned char* block;
    size_t size;
    unsigned char mark;
};

// Blocks held at the same time never overlap and keep the alignment of new, whatever their sizes,
// also once released blocks are handed out again.
TEST(BlockPool, BlocksHeldTogetherStayApart) {
    const size_t sizes[] = {1, 8, 16, 17, 48, 200, 2047, 2048, 2049, 9000};
    std::vector<Held> held;
    unsigned char mark = 0;
    auto take = [&](size_t size) {
        auto* block = static_cast<unsigned char*>(engine::BlockPool::Allocate(size));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t), 0u) << size;
        ++mark;
        std::memset(block, mark, size);
        held.push_back({block, size, mark});
    };
    auto check = [&] {
        for (const Held& h : held)
            for (size_t i = 0; i < h.size; ++i)
                if (h.block[i] != h.mark) {
                    ADD_FAILURE() << "a block of " << h.size << " bytes was overwritten at " << i;
                    return;
                }
    };
    for (int round = 0; round < 40; ++round)
        for (size_t size : sizes) take(size);
    check();
    // Every other block goes back; the new ones, of the sizes in the other order, reuse them.
    std::vector<Held> kept;
    for (size_t i = 0; i < held.size(); ++i)
        if (i % 2)
            engine::BlockPool::Release(held[i].block, held[i].size);
        else
            kept.push_back(held[i]);
    held = kept;
    for (int round = 0; round < 20; ++round)
        for (auto it = std::rbegin(sizes); it != std::rend(sizes); ++it) take(*it);
    check();
    for (const Held& h : held) engine::BlockPool::Release(h.block, h.size);
}

} // namespace

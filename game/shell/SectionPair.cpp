#include "game/shell/SectionPair.h"

namespace holdout {

namespace {
// FNV-1a over the bytes, 64 bits wide.
uint64_t Fnv1a(std::string_view text, uint64_t h) {
    for (unsigned char c : text) h = (h ^ c) * 0x100000001B3ull;
    return h;
}
} // namespace

uint64_t HashOf(const SectionPair& pair) {
    // The section's length goes in first, so ("AB", "C") and ("A", "BC") differ.
    uint64_t h = Fnv1a(pair.Key, Fnv1a(pair.Section, 0xCBF29CE484222325ull ^ pair.Section.size()));
    // A final mix spreads every byte into both halves: the index uses the low bits for the slot
    // and compares the high half before it touches an entry.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return h;
}

} // namespace holdout

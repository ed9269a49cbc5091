#pragma once

#include <cstdint>
#include <string_view>

namespace holdout {

// The key of an INI setting: section and key, both upper-cased. The texts belong to the table the
// pair lives in (IniParser2 keeps them), so a pair is cheap to make and to hash.
struct SectionPair {
    std::string_view Section;
    std::string_view Key;

    bool operator==(const SectionPair&) const = default;
};

// 64 bits on every platform: size_t is only 32 in the browser, and the INI table keeps the upper
// half of the hash beside each entry number.
uint64_t HashOf(const SectionPair& pair);

} // namespace holdout

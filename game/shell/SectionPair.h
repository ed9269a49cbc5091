#pragma once

#include <functional>
#include <string_view>

namespace holdout {

// The key of an INI setting: section and key, both upper-cased. The texts belong to the table the
// pair lives in (IniParser2 keeps them), so a pair is cheap to make and to hash.
struct SectionPair {
    std::string_view Section;
    std::string_view Key;

    bool operator==(const SectionPair&) const = default;
};

} // namespace holdout

template <> struct std::hash<holdout::SectionPair> {
    size_t operator()(const holdout::SectionPair& p) const noexcept {
        size_t h = std::hash<std::string_view>{}(p.Section);
        return h ^ (std::hash<std::string_view>{}(p.Key) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
    }
};

#pragma once

#include <functional>
#include <string>

namespace holdout {

// The key of an INI setting: section and key, both upper-cased by whoever builds the pair.
struct SectionPair {
    std::string Section;
    std::string Key;

    bool operator==(const SectionPair&) const = default;
};

} // namespace holdout

template <> struct std::hash<holdout::SectionPair> {
    size_t operator()(const holdout::SectionPair& p) const noexcept {
        size_t h = std::hash<std::string>{}(p.Section);
        return h ^ (std::hash<std::string>{}(p.Key) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
    }
};

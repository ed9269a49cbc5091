#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Bit masks of layers (bit n = layer n), as the queries take them.
class LayerMask {
public:
    static constexpr int kEverything = -1;

    // Unknown names are reported once and left out.
    static int GetMask(const std::vector<std::string>& names);
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
};

} // namespace engine

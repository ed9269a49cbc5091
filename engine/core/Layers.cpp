/*
 * Keeps one shared table of 32 layer names and looks it up by name or number. A number outside 0
 * to 31 is ignored when setting and reads as an empty name.
 */
#include "engine/core/Layers.h"

namespace engine {

Layers& Layers::Get() {
    static Layers layers;
    return layers;
}

std::optional<int> Layers::NameToLayer(std::string_view name) const {
    // Unnamed layers never match, even for an empty query; if two layers share a name, the lower
    // number wins.
    for (int i = 0; i < kCount; ++i)
        if (!names_[static_cast<size_t>(i)].empty() && names_[static_cast<size_t>(i)] == name) return i;
    return std::nullopt;
}

const std::string& Layers::LayerToName(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < kCount ? names_[static_cast<size_t>(layer)] : none;
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) names_[static_cast<size_t>(layer)] = std::move(name);
}

void Layers::Reset() {
    names_ = {};
    names_[0] = "Default";
}

} // namespace engine

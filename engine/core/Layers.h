#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The names of the 32 object layers, read from layers.json in the data directory ("layers": a
// list of up to 32 names, index = layer number). Layer 0 is "Default" unless the file says
// otherwise. Which layers collide is the collision layer's business and lives in the same file.
class Layers {
public:
    static constexpr int kCount = 32;
    static Layers& Get();

    std::optional<int> NameToLayer(std::string_view name) const;
    const std::string& LayerToName(int layer) const;
    void SetName(int layer, std::string name);
    void Reset();

private:
    Layers() { Reset(); }
    std::array<std::string, kCount> names_;
};

} // namespace engine

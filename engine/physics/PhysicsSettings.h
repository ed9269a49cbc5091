#pragma once

#include "engine/core/Json.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// The layer names, which layers touch each other, and gravity, from layers.json in the data
// directory (docs/physics.md describes the file). Without the file only "Default" is named and
// every layer touches every other.
class PhysicsSettings {
public:
    static PhysicsSettings& Get();

    // Reads layers.json once, on first need; a missing or damaged file is reported and the
    // defaults stay.
    void EnsureLoaded();
    void LoadFromData();
    // Takes over a parsed file; throws LoadError naming `fileName` and what is wrong, and then
    // changes nothing.
    void Apply(const Json& file, const std::string& fileName);
    void Reset();

    bool LayersTouch(int a, int b) const { return (touches_[Index(a)] >> Index(b)) & 1u; }
    // The layers that `layer` touches, one bit each.
    uint32_t TouchedBy(int layer) const { return touches_[Index(layer)]; }
    Vec2 gravity() const { return gravity_; }

private:
    PhysicsSettings() { Reset(); }
    static size_t Index(int layer) {
        return layer >= 0 && layer < Layers::kCount ? static_cast<size_t>(layer) : 0;
    }

    std::array<uint32_t, Layers::kCount> touches_{};
    Vec2 gravity_;
    bool loaded_ = false;
};

} // namespace engine

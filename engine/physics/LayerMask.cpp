/*
 * Turns layer names into numbers and bit masks, having the layer settings loaded first so that
 * names resolve on the earliest call.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

int LayerMask::GetMask(const std::vector<std::string>& names) {
    uint32_t mask = 0;
    for (const std::string& name : names) {
        int layer = NameToLayer(name);
        if (layer < 0)
            Log::WarningOnce("layer:" + name, "there is no layer named \"" + name + "\" in layers.json");
        else
            mask |= 1u << layer;
    }
    // Layer 31 sets the sign bit, so a valid mask can be negative.
    return static_cast<int>(mask);
}

int LayerMask::NameToLayer(std::string_view name) {
    PhysicsSettings::Get().EnsureLoaded();
    return Layers::Get().NameToLayer(name).value_or(-1);
}

} // namespace engine

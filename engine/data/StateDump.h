#pragma once

#include "engine/core/Json.h"
#include "engine/core/World.h"

#include <functional>
#include <string>

namespace engine {

// The state of a running world as JSON, for `holdout sim --dump`, tests and balance reports:
// frame, time, active scene, every object (those kept across loads included) with its hierarchy
// path, tag, layer, active flag, world position, rotation and scale and each component with all
// its reflected fields, the settings store, and whatever sections the modules add (sound state).
class StateDump {
public:
    static Json Capture(const World& world);
    // A module's own section of the dump, e.g. "sound".
    static void AddSection(const std::string& name, std::function<Json(const World&)> capture);
};

} // namespace engine

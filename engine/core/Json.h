#pragma once

#include <nlohmann/json.hpp>

namespace engine {

// Key order is kept so that dumps and saved files read in the order they were written.
using Json = nlohmann::ordered_json;

} // namespace engine

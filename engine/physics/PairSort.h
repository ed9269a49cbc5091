#pragma once

#include "engine/physics/TriggerContacts.h"

#include <vector>

namespace engine {

// Puts a step's touching pairs in the order of their serials, as TouchingPair::operator< has it.
// `scratch` is working room kept between steps.
void SortBySerials(std::vector<TouchingPair>& pairs, std::vector<TouchingPair>& scratch);

} // namespace engine

/*
 * Rebuilds the remembered behaviour list from the object's components, noting the address and
 * version that Of compares.
 */
#include "engine/physics/ObjectBehaviours.h"

#include <algorithm>

namespace engine {

void ObjectBehaviours::Relist(GameObject& object) {
    object_ = &object;
    version_ = object.componentsVersion();
    more_.clear();
    for (const auto& c : object.components())
        if (c->isBehaviour()) more_.push_back({static_cast<Behaviour*>(c.get())});
    count_ = static_cast<uint32_t>(more_.size());
    // Of picks here_ or more_ by this same test.
    if (count_ <= kKeptHere) {
        std::copy(more_.begin(), more_.end(), here_.begin());
        more_.clear();
    }
}

} // namespace engine

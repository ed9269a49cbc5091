#include "engine/physics/ObjectBehaviours.h"

#include "engine/core/GameObject.h"

namespace engine {

std::vector<ObjectBehaviours::Entry>& ObjectBehaviours::Of(GameObject& object) {
    if (object_ == &object && version_ == object.componentsVersion()) return behaviours_;
    object_ = &object;
    version_ = object.componentsVersion();
    behaviours_.clear();
    for (const auto& c : object.components())
        if (c->isBehaviour()) behaviours_.push_back({static_cast<Behaviour*>(c.get())});
    return behaviours_;
}

} // namespace engine

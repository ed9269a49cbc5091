#include "engine/physics/ObjectBehaviours.h"

#include "engine/core/GameObject.h"

namespace engine {

const std::vector<Ref<Behaviour>>& ObjectBehaviours::Of(const GameObject& object) {
    const auto& components = object.components();
    bool same = seen_.size() == components.size();
    for (size_t i = 0; same && i < components.size(); ++i) same = seen_[i].get() == components[i].get();
    if (same) return behaviours_;
    seen_.clear();
    behaviours_.clear();
    for (const auto& c : components) {
        seen_.emplace_back(c.get());
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours_.emplace_back(b);
    }
    return behaviours_;
}

} // namespace engine

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class GameObject;

// The behaviours on one object, in component order, remembered between calls. Trigger contacts
// reach the same objects many times per step, and finding the behaviours again every time would
// cost a type test per component. The list is checked against the object's components on every
// use (by reference, so a component destroyed and another made in its memory is noticed).
class ObjectBehaviours {
public:
    const std::vector<Ref<Behaviour>>& Of(const GameObject& object);

private:
    std::vector<Ref<Component>> seen_;
    std::vector<Ref<Behaviour>> behaviours_;
};

} // namespace engine

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {

class GameObject;

// The behaviours on one object, in component order, remembered between calls. Trigger contacts
// reach the same objects many times per step, and finding the behaviours again every time would
// cost a look at every component. The list is made again when the object is another one or its
// components changed since.
class ObjectBehaviours {
public:
    const std::vector<Ref<Behaviour>>& Of(GameObject& object);

private:
    Ref<GameObject> object_;
    uint64_t version_ = 0;
    std::vector<Ref<Behaviour>> behaviours_;
};

} // namespace engine

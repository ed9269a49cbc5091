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
// components changed since. A component leaves its object's list only when it is destroyed, so
// the behaviours listed live as long as the version they were listed at holds; an object is only
// compared by address, which is safe for the object a collider sits on, as it outlives the collider.
class ObjectBehaviours {
public:
    struct Entry {
        Behaviour* behaviour;
        // The behaviour's ignored trigger calls as last seen here, so that a call it does not
        // take is skipped without reaching into the behaviour at all.
        uint8_t ignores = 0;
    };
    std::vector<Entry>& Of(GameObject& object);

private:
    const GameObject* object_ = nullptr;
    uint64_t version_ = 0;
    std::vector<Entry> behaviours_;
};

} // namespace engine

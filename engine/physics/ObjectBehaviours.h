#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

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
    std::span<Entry> Of(GameObject& object) {
        if (object_ != &object || version_ != object.componentsVersion()) Relist(object);
        return count_ <= kKeptHere ? std::span<Entry>(here_.data(), count_) : std::span<Entry>(more_);
    }

private:
    void Relist(GameObject& object);

    // An object rarely has more than a few behaviours: those are kept here, beside the rest of
    // the collider, rather than in memory of their own that every contact would have to reach.
    static constexpr size_t kKeptHere = 3;

    const GameObject* object_ = nullptr;
    uint64_t version_ = 0;
    uint32_t count_ = 0;
    std::array<Entry, kKeptHere> here_{};
    std::vector<Entry> more_; // all of them, when there are more than kKeptHere
};

} // namespace engine

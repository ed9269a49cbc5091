#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {

// An operation a button or a pointer trigger calls, set in data: the component `component` on
// the object `target` runs its registered operation `operation`, with `argument` for an
// operation that takes a text (operations without a parameter ignore it).
struct UiCall {
    static constexpr bool kReflectedRecord = true;

    Ref<GameObject> target;
    std::string component;
    std::string operation;
    std::string argument;

    // A missing target is skipped, as the game skips missing objects everywhere; a target
    // without the component or the operation is reported once, naming `owner`.
    void Invoke(const GameObject& owner) const;
    static void InvokeAll(const std::vector<UiCall>& calls, const GameObject& owner);
};

} // namespace engine

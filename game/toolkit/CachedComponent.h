#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace holdout {

// The first component of type T on an object, as GameObject::GetComponent finds it, remembered
// for the behaviours that ask every frame. The first one stays the first for as long as it lives
// (components only join at the end), so the one held is the answer until it is gone or another
// object is asked about; then the lookup runs again. Finding none is not remembered: one may join.
// The object is told by the address kept here, not by reading the component: while the component
// lives, so does the object it was found on, and no other object can have that address.
template <class T> class CachedComponent {
public:
    T* Of(const engine::GameObject& obj) {
        if (&obj == on_)
            if (T* held = held_.get()) return held;
        T* found = obj.GetComponent<T>();
        held_ = found;
        on_ = &obj;
        return found;
    }

private:
    engine::Ref<T> held_;
    const engine::GameObject* on_ = nullptr; // where held_ was found
};

} // namespace holdout

#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <type_traits>

namespace engine {

// Interface components found by their registered type: a pointer comparison, where the
// layout and hit tests of every frame would otherwise pay for a dynamic_cast (a type-name
// comparison) per component.
template <class T> T* UiAs(Component& c) {
    static_assert(std::is_final_v<T>, "only a final type can be matched by its registration");
    const TypeInfo* info = TypeSlot<T>::info;
    return info && c.type() == info ? static_cast<T*>(&c) : nullptr;
}

inline Graphic* UiAsGraphic(Component& c) {
    if (Image* image = UiAs<Image>(c)) return image;
    return UiAs<Text>(c);
}

template <class T> T* UiFind(const GameObject& o) {
    for (auto& c : o.components())
        if (T* t = UiAs<T>(*c)) return t;
    return nullptr;
}

} // namespace engine

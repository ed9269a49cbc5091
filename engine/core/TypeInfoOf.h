#pragma once

namespace engine {

class TypeInfo;

// Filled in by a type's registration; stays null for unregistered types.
template <class T> struct TypeSlot { static inline const TypeInfo* info = nullptr; };

template <class T> const TypeInfo* GameObject::TypeInfoOf() {
    return TypeSlot<T>::info;
}

} // namespace engine

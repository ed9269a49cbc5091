#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// Thrown when code reaches through a reference to an object that is gone. The frame loop
// catches it, reports it and goes on with the next callback.
struct MissingReferenceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A non-owning reference to an engine object. Once the object is destroyed the reference compares
// equal to nullptr, which is the "missing" test used everywhere: `if (target) ...`.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? p->lifeline() : Lifeline{}) {}
    Ref(T& p) : Ref(&p) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const { return life_.alive() ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }

    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    template <class U> bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T& deref() const {
        if (T* p = get()) return *p;
        throw MissingReferenceError("the object referenced here has been destroyed or was never set");
    }

    T* ptr_ = nullptr;
    Lifeline life_;
};

} // namespace engine

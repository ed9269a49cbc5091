#pragma once

#include "engine/core/Component.h"

#include <type_traits>

namespace holdout {

// A behaviour whose per-frame work the scene's UpdateManager calls, instead of the engine calling
// each object. Derive through ScheduledBehaviour<Self>, which tells the manager which of the three
// operations Self declares; only those are scheduled. A subclass that has its own Awake must call
// OverridableBehaviour::Awake, which registers it.
class OverridableBehaviour : public engine::Behaviour {
public:
    struct Overrides {
        bool update = false, fixedUpdate = false, lateUpdate = false;
    };

    void Awake() override;
    virtual void UpdateMe() {}
    virtual void FixedUpdateMe() {}
    virtual void LateUpdateMe() {}

    virtual Overrides overrides() const = 0;

    // Decided from the class at compile time: &T::UpdateMe names OverridableBehaviour's own member
    // unless T or a class between declares its own.
    template <class T> static constexpr Overrides OverridesOf() {
        return {!std::is_same_v<decltype(&T::UpdateMe), void (OverridableBehaviour::*)()>,
                !std::is_same_v<decltype(&T::FixedUpdateMe), void (OverridableBehaviour::*)()>,
                !std::is_same_v<decltype(&T::LateUpdateMe), void (OverridableBehaviour::*)()>};
    }
};

// Base may be a class between OverridableBehaviour and Self that several scheduled behaviours share.
template <class Self, class Base = OverridableBehaviour> class ScheduledBehaviour : public Base {
    static_assert(std::is_base_of_v<OverridableBehaviour, Base>);

public:
    OverridableBehaviour::Overrides overrides() const override {
        return OverridableBehaviour::OverridesOf<Self>();
    }
};

} // namespace holdout

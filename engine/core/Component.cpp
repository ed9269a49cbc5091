#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

Component::~Component() = default;

World& Component::world() const {
    if (!owner_->world()) throw std::logic_error("a template's component has no world");
    return *owner_->world();
}

void Component::RefreshActiveAndEnabled() {
    activeAndEnabled_ = enabled_ && owner_->activeInHierarchy();
}

std::string Component::typeName() const {
    return type_ ? type_->name() : "(unregistered component)";
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    RefreshActiveAndEnabled();
    World* w = owner_->world();
    if (!w || owner_->staged_ || !owner_->activeInHierarchy()) return;
    if (on)
        w->Activate(*this);
    else
        w->Deactivate(*this);
}

Behaviour::~Behaviour() {
    for (auto& c : calls_) c->cancelled = true;
}

void Behaviour::Invoke(const std::string& operation, float delay) {
    calls_.push_back(
        world().delayedCalls().Schedule(*this, operation, nullptr, world().time().time, delay, -1));
}

void Behaviour::InvokeRepeating(const std::string& operation, float delay, float rate) {
    calls_.push_back(world().delayedCalls().Schedule(*this, operation, nullptr, world().time().time, delay,
                                                     rate > 0 ? rate : 0));
}

void Behaviour::InvokeLater(std::function<void()> fn, float delay, float rate) {
    calls_.push_back(
        world().delayedCalls().Schedule(*this, "", std::move(fn), world().time().time, delay, rate));
}

void Behaviour::CancelInvoke() {
    for (auto& c : calls_) c->cancelled = true;
    calls_.clear();
}

void Behaviour::CancelInvoke(const std::string& operation) {
    std::erase_if(calls_, [&](const std::shared_ptr<DelayedCall>& c) {
        if (c->operation != operation || c->fn) return false;
        c->cancelled = true;
        return true;
    });
}

bool Behaviour::IsInvoking(const std::string& operation) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](auto& c) { return !c->cancelled && !c->fn && c->operation == operation; });
}

bool Behaviour::IsInvoking() const {
    return std::any_of(calls_.begin(), calls_.end(), [](auto& c) { return !c->cancelled; });
}

} // namespace engine

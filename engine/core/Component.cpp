/*
 * Keeps a component's cached active state up to date and sends a behaviour's delayed calls to its
 * world's queue. SetEnabled tells the world when the effective state changes; the Invoke methods
 * go through Schedule, which picks the clock. firstCall_ shows whether the behaviour has calls
 * waiting, so with none the cancel and query methods finish without touching the world.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

void Component::ThrowWithoutWorld() {
    throw std::logic_error("a template's component has no world");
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
    // With no world, a staged owner or an inactive object, only the flag and the cached state
    // change; the world is not told.
    if (!w || owner_->staged_ || !owner_->activeInHierarchy()) return;
    if (on)
        w->Activate(*this);
    else
        w->Deactivate(*this);
}

Behaviour::~Behaviour() {
    // Normally cancelled on removal already; this covers a behaviour deleted some other way.
    if (firstCall_ != DelayedCalls::kNone && owner_ && owner_->world())
        owner_->world()->delayedCalls().CancelAll(*this);
}

void Behaviour::Invoke(const std::string& operation, float delay) {
    Schedule(operation, nullptr, delay, -1);
}

void Behaviour::InvokeRepeating(const std::string& operation, float delay, float rate) {
    // Negative rates become 0, because -1 is what Invoke passes for a call that does not repeat.
    Schedule(operation, nullptr, delay, rate > 0 ? rate : 0);
}

void Behaviour::InvokeLater(std::function<void()> fn, float delay, float rate) {
    Schedule("", std::move(fn), delay, rate);
}

void Behaviour::Schedule(std::string_view operation, std::function<void()> fn, float delay, float rate) {
    World& w = world();
    const Clock clock = w.ClockOf(gameObject());
    // The time must come from the same clock that is passed with the call, or the delay would be
    // measured from the wrong start.
    const double now = clock == Clock::Level ? w.time().levelTime : w.time().time;
    w.delayedCalls().Schedule(*this, operation, std::move(fn), clock, now, delay, rate);
}

void Behaviour::CancelInvoke() {
    if (firstCall_ != DelayedCalls::kNone) world().delayedCalls().CancelAll(*this);
}

void Behaviour::CancelInvoke(const std::string& operation) {
    if (firstCall_ != DelayedCalls::kNone) world().delayedCalls().CancelOperation(*this, operation);
}

bool Behaviour::IsInvoking(const std::string& operation) const {
    return firstCall_ != DelayedCalls::kNone && world().delayedCalls().HasOperation(*this, operation);
}

bool Behaviour::IsInvoking() const {
    return firstCall_ != DelayedCalls::kNone;
}

} // namespace engine

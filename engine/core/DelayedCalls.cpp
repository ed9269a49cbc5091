#include "engine/core/DelayedCalls.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

namespace {
// Min-heap on (due, seq): std heap functions build a max-heap, so compare the other way round.
bool Later(const std::shared_ptr<DelayedCall>& a, const std::shared_ptr<DelayedCall>& b) {
    return a->due != b->due ? a->due > b->due : a->seq > b->seq;
}
} // namespace

std::shared_ptr<DelayedCall> DelayedCalls::Schedule(Behaviour& owner, std::string operation,
                                                    std::function<void()> fn, double now, float delay,
                                                    float rate) {
    auto call = std::make_shared<DelayedCall>();
    call->owner = &owner;
    call->ownerLife = owner.lifeline();
    call->operation = std::move(operation);
    call->fn = std::move(fn);
    call->due = now + std::max(0.0f, delay);
    call->rate = rate;
    call->seq = nextSeq_++;
    if (running_)
        deferred_.push_back(call);
    else
        Push(call);
    return call;
}

void DelayedCalls::Push(std::shared_ptr<DelayedCall> call) {
    heap_.push_back(std::move(call));
    std::push_heap(heap_.begin(), heap_.end(), Later);
}

std::shared_ptr<DelayedCall> DelayedCalls::PopTop() {
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    auto top = std::move(heap_.back());
    heap_.pop_back();
    return top;
}

void DelayedCalls::RunDue(double now) {
    running_ = true;
    while (!heap_.empty() && heap_.front()->due <= now) {
        auto call = PopTop();
        if (call->cancelled || !call->ownerLife.alive()) continue;
        Behaviour& owner = *call->owner;
        bool repeats = call->rate >= 0;
        if (!repeats) {
            call->cancelled = true; // done: no longer pending for IsInvoking
            std::erase(owner.calls_, call);
        }
        owner.world().Guarded(
            owner, call->operation.empty() ? "a delayed routine" : call->operation.c_str(), [&] {
                if (call->fn) {
                    call->fn();
                } else if (!owner.type() || !owner.type()->CallOperation(owner, call->operation, nullptr)) {
                    Log::WarningOnce("invoke:" + owner.typeName() + ":" + call->operation,
                                     "delayed call: " + owner.typeName() + " on '" +
                                         owner.gameObject().name() + "' has no operation '" +
                                         call->operation + "'");
                }
            });
        if (repeats && !call->cancelled && call->ownerLife.alive()) {
            if (call->rate > 0) {
                call->due += call->rate;
                Push(call);
            } else {
                call->due = now;
                deferred_.push_back(call);
            }
        }
    }
    running_ = false;
    for (auto& c : deferred_) Push(std::move(c));
    deferred_.clear();
}

size_t DelayedCalls::pendingCount() const {
    return static_cast<size_t>(std::count_if(heap_.begin(), heap_.end(),
                                             [](auto& c) { return !c->cancelled && c->ownerLife.alive(); }));
}

void DelayedCalls::Clear() {
    heap_.clear();
    deferred_.clear();
}

} // namespace engine

/*
 * Runs delayed calls as they come due, merging one min-heap per clock into a single order.
 * Schedule fills a slot, Push enters it in its clock's heap, and RunDue pops it, runs it and then
 * releases it or queues it again. Cancelling takes a call off its owner's list at once but leaves
 * its heap entry, dropped when it reaches the top or when DropCancelled sweeps.
 */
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
// (due, seq) never ties, so the queue's order does not depend on how the heap was built.
template <class E> bool Later(const E& a, const E& b) {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}
} // namespace

uint32_t DelayedCalls::NewSlot() {
    if (!free_.empty()) {
        uint32_t slot = free_.back();
        free_.pop_back();
        return slot;
    }
    calls_.emplace_back();
    return static_cast<uint32_t>(calls_.size() - 1);
}

// The slot must be off its owner's list by now, its heap entry gone or going. Schedule sets
// neither cancelled nor queued, so a reused slot relies on the values left here.
void DelayedCalls::Release(uint32_t slot) {
    Call& call = calls_[slot];
    call.owner = nullptr;
    call.operation.clear();
    call.fn = nullptr;
    call.nextOfOwner = kNone;
    call.prevOfOwner = kNone;
    call.cancelled = false;
    call.queued = false;
    free_.push_back(slot);
}

void DelayedCalls::Schedule(Behaviour& owner, std::string_view operation, std::function<void()> fn,
                            Clock clock, double now, float delay, float rate) {
    uint32_t slot = NewSlot();
    Call& call = calls_[slot];
    call.owner = &owner;
    call.clock = clock;
    call.operation.assign(operation);
    call.fn = std::move(fn);
    call.due = now + std::max(0.0f, delay);
    call.rate = rate;
    call.seq = nextSeq_++;
    call.nextOfOwner = owner.firstCall_;
    call.prevOfOwner = kNone;
    if (owner.firstCall_ != kNone) calls_[owner.firstCall_].prevOfOwner = slot;
    owner.firstCall_ = slot;
    // With a delay of 0 the call would be due in the very run that scheduled it, and a routine
    // that reschedules itself would keep that run from ending.
    if (running_)
        deferred_.push_back(slot);
    else
        Push(slot);
}

void DelayedCalls::Push(uint32_t slot) {
    Call& call = calls_[slot];
    call.queued = true;
    std::vector<Entry>& queue = heap(call.clock);
    // The entry holds copies, so due may change only while the call is out of the heap.
    queue.push_back({call.due, call.seq, slot});
    std::push_heap(queue.begin(), queue.end(), Later<Entry>);
}

uint32_t DelayedCalls::PopTop(Clock clock) {
    std::vector<Entry>& queue = heap(clock);
    std::pop_heap(queue.begin(), queue.end(), Later<Entry>);
    uint32_t slot = queue.back().slot;
    queue.pop_back();
    Call& call = calls_[slot];
    call.queued = false;
    if (call.cancelled) --cancelledQueued_;
    return slot;
}

void DelayedCalls::Retire(uint32_t slot) {
    Call& call = calls_[slot];
    if (call.prevOfOwner != kNone)
        calls_[call.prevOfOwner].nextOfOwner = call.nextOfOwner;
    else
        call.owner->firstCall_ = call.nextOfOwner;
    if (call.nextOfOwner != kNone) calls_[call.nextOfOwner].prevOfOwner = call.prevOfOwner;
    call.nextOfOwner = kNone;
    call.prevOfOwner = kNone;
    // RunDue also retires a single call just before running it, so this mark means done as well as
    // cancelled. Only calls with a heap entry are counted; a running or deferred one has none.
    call.cancelled = true;
    if (call.queued) ++cancelledQueued_;
}

template <class Pred> void DelayedCalls::CancelWhere(Behaviour& owner, Pred&& pred) {
    for (uint32_t slot = owner.firstCall_; slot != kNone;) {
        // Retire resets the links, so the next slot is read first.
        uint32_t next = calls_[slot].nextOfOwner;
        if (pred(calls_[slot])) Retire(slot);
        slot = next;
    }
}

void DelayedCalls::CancelAll(Behaviour& owner) {
    CancelWhere(owner, [](const Call&) { return true; });
}

void DelayedCalls::CancelOperation(Behaviour& owner, std::string_view operation) {
    CancelWhere(owner, [&](const Call& c) { return !c.fn && c.operation == operation; });
}

bool DelayedCalls::HasOperation(const Behaviour& owner, std::string_view operation) const {
    for (uint32_t slot = owner.firstCall_; slot != kNone; slot = calls_[slot].nextOfOwner)
        if (!calls_[slot].fn && calls_[slot].operation == operation) return true;
    return false;
}

void DelayedCalls::Run(Call& call) {
    Behaviour& owner = *call.owner;
    owner.world().Guarded(owner, call.operation.empty() ? "a delayed routine" : call.operation.c_str(), [&] {
        if (call.fn) {
            call.fn();
        } else if (!owner.type() || !owner.type()->CallOperation(owner, call.operation, nullptr)) {
            Log::WarningOnce("invoke:" + owner.typeName() + ":" + call.operation,
                             "delayed call: " + owner.typeName() + " on '" + owner.gameObject().name() +
                                 "' has no operation '" + call.operation + "'");
        }
    });
}

void DelayedCalls::RunDue(double interfaceNow, double levelNow, const std::vector<std::string>& levelHeld) {
    running_ = true;
    // A level call due at d is due at d + lag on the interface's clock.
    const double lag = interfaceNow - levelNow;
    std::vector<Entry>& onInterface = heap(Clock::Interface);
    std::vector<Entry>& onLevel = heap(Clock::Level);
    for (;;) {
        const bool interfaceDue = !onInterface.empty() && onInterface.front().due <= interfaceNow;
        const bool levelDue = levelHeld.empty() && !onLevel.empty() && onLevel.front().due <= levelNow;
        if (!interfaceDue && !levelDue) break;
        Clock clock = Clock::Interface;
        if (levelDue) {
            const Entry& level = onLevel.front();
            // At interface time 10 and level time 7 the lag is 3: a level call due at 6 counts as
            // 9 and goes before an interface call due at 9.5. Ties fall to the lower seq, which
            // both clocks draw from one counter.
            const bool levelFirst =
                !interfaceDue || level.due + lag < onInterface.front().due ||
                (level.due + lag == onInterface.front().due && level.seq < onInterface.front().seq);
            if (levelFirst) clock = Clock::Level;
        }
        const double now = clock == Clock::Level ? levelNow : interfaceNow;
        uint32_t slot = PopTop(clock);
        Call& call = calls_[slot]; // stays put: calls scheduled meanwhile go to new or free slots
        if (call.cancelled) {
            Release(slot);
            continue;
        }
        bool repeats = call.rate >= 0;
        // A repeating call stays on its owner's list while it runs, so it can be cancelled from
        // within; the flag is tested again after Run.
        if (!repeats) Retire(slot); // done: no longer pending for IsInvoking
        Run(call);
        if (!repeats || call.cancelled) {
            Release(slot);
        } else if (call.rate > 0) {
            // Counts from the old due time, so a late call catches up: due at 1 with rate 0.25 and
            // the clock at 1.6, it runs for 1, 1.25 and 1.5, then waits for 1.75.
            call.due += call.rate;
            Push(slot);
        } else {
            // Pushed back now it would still be due, and the loop would not end.
            call.due = now;
            deferred_.push_back(slot);
        }
    }
    running_ = false;
    // A call cancelled while deferred has no heap entry to bring it up later, so its slot is freed
    // here.
    for (uint32_t slot : deferred_)
        if (calls_[slot].cancelled)
            Release(slot);
        else
            Push(slot);
    deferred_.clear();
    DropCancelled();
}

void DelayedCalls::DropCancelled() {
    // Sweeps 300 cancelled calls among 500 entries, but not yet among 700.
    if (cancelledQueued_ < 256 || cancelledQueued_ * 2 < heaps_[0].size() + heaps_[1].size()) return;
    for (std::vector<Entry>& queue : heaps_) {
        std::erase_if(queue, [&](const Entry& e) {
            if (!calls_[e.slot].cancelled) return false;
            Release(e.slot);
            return true;
        });
        std::make_heap(queue.begin(), queue.end(), Later<Entry>);
    }
    cancelledQueued_ = 0;
}

size_t DelayedCalls::pendingCount() const {
    return heaps_[0].size() + heaps_[1].size() - cancelledQueued_;
}

void DelayedCalls::Clear() {
    // A cancelled call's owner may already be gone, so its pointer is not followed.
    for (Call& call : calls_)
        if (call.owner && !call.cancelled) call.owner->firstCall_ = kNone;
    calls_.clear();
    free_.clear();
    for (std::vector<Entry>& queue : heaps_) queue.clear();
    deferred_.clear();
    cancelledQueued_ = 0;
}

} // namespace engine

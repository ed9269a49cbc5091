#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;

// The two clocks a delayed call can be timed by: the level's, which stops while the level is held
// (a pause, an advert), and the interface's, which always runs.
enum class Clock : uint8_t { Level, Interface };

// Pending delayed calls of every behaviour, run after the Update pass in order of due time and
// then of scheduling. Each call is timed by the clock of its behaviour's object; the level's clock
// lags the interface's by the time it was held, and the two queues are merged by that offset, so
// calls keep the order they would have had on one clock. A call with delay 0 runs in the next run of the
// queue: the same frame when scheduled before it (from Update, for example), the next frame when scheduled by
// a delayed call itself or later in the frame. A repeating call with a rate of 0 or less runs once a frame.
//
// Calls live in slots that are reused, so scheduling does not allocate once the game has warmed
// up. The queue orders slot numbers by a copy of (due, scheduling order) kept beside them, so
// ordering never reaches into the calls themselves. Each behaviour threads its pending calls
// through the slots.
class DelayedCalls {
public:
    DelayedCalls() = default;
    DelayedCalls(const DelayedCalls&) = delete;
    DelayedCalls& operator=(const DelayedCalls&) = delete;

    // `operation` names a registered operation of the owner, or `fn` is an internal routine.
    void Schedule(Behaviour& owner, std::string_view operation, std::function<void()> fn, Clock clock,
                  double now, float delay, float rate);
    // Runs the interface's calls due by `interfaceNow` and, while `levelHeld` is empty, the level's
    // calls due by `levelNow`. A call that holds the level stops the level's calls after it.
    void RunDue(double interfaceNow, double levelNow, const std::vector<std::string>& levelHeld);
    // Calls that will still run.
    size_t pendingCount() const;
    // Forgets every call without running it; their behaviours are told they have none left.
    void Clear();

    // A behaviour's own calls; an operation's calls leave out internal routines.
    void CancelAll(Behaviour& owner);
    void CancelOperation(Behaviour& owner, std::string_view operation);
    bool HasOperation(const Behaviour& owner, std::string_view operation) const;

    static constexpr uint32_t kNone = UINT32_MAX;

private:
    struct Call {
        Behaviour* owner = nullptr;
        std::string operation;
        std::function<void()> fn;
        double due = 0;
        float rate = -1; // repeat interval; negative for a single call
        uint64_t seq = 0;
        // The owner's list, linked both ways: a behaviour that is hit often gathers many short
        // calls, and they leave in any order.
        uint32_t nextOfOwner = kNone;
        uint32_t prevOfOwner = kNone;
        bool cancelled = false;
        bool queued = false; // has an entry in its clock's heap
        Clock clock = Clock::Level;
    };
    struct Entry {
        double due;
        uint64_t seq;
        uint32_t slot;
    };

    uint32_t NewSlot();
    void Release(uint32_t slot);
    void Push(uint32_t slot);
    uint32_t PopTop(Clock clock);
    std::vector<Entry>& heap(Clock clock) { return heaps_[static_cast<size_t>(clock)]; }
    // Takes the call out of its owner's list and marks it done; it runs no more.
    void Retire(uint32_t slot);
    template <class Pred> void CancelWhere(Behaviour& owner, Pred&& pred);
    // Drops the entries of cancelled calls once they are most of the queue, so that the queue
    // stays as short as the calls that can still run.
    void DropCancelled();
    void Run(Call& call);

    std::deque<Call> calls_; // a deque: a slot stays put while a call scheduled by it is added
    std::vector<uint32_t> free_;
    std::vector<Entry> heaps_[2];    // by Clock
    std::vector<uint32_t> deferred_; // scheduled or repeated while the queue runs
    size_t cancelledQueued_ = 0;     // cancelled calls that still have an entry in a heap
    uint64_t nextSeq_ = 0;
    bool running_ = false;
};

} // namespace engine

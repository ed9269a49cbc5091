#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Behaviour;

struct DelayedCall {
    Behaviour* owner = nullptr;
    Lifeline ownerLife;
    std::string operation;    // a registered operation, or
    std::function<void()> fn; // an internal routine
    double due = 0;
    float rate = -1; // repeat interval; negative for a single call
    uint64_t seq = 0;
    bool cancelled = false;
};

// Pending delayed calls of every behaviour, run after the Update pass in order of due time and
// then of scheduling. A call with delay 0 runs in the next run of the queue: the same frame when
// scheduled before it (from Update, for example), the next frame when scheduled by a delayed call
// itself or later in the frame. A repeating call with a rate of 0 or less runs once a frame.
class DelayedCalls {
public:
    std::shared_ptr<DelayedCall> Schedule(Behaviour& owner, std::string operation, std::function<void()> fn,
                                          double now, float delay, float rate);
    void RunDue(double now);
    size_t pendingCount() const;
    void Clear();

private:
    void Push(std::shared_ptr<DelayedCall> call);
    std::shared_ptr<DelayedCall> PopTop();

    std::vector<std::shared_ptr<DelayedCall>> heap_;
    std::vector<std::shared_ptr<DelayedCall>> deferred_; // scheduled while the queue runs
    uint64_t nextSeq_ = 0;
    bool running_ = false;
};

} // namespace engine

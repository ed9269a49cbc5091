#pragma once

#include "Workload.h"
#include "engine/core/World.h"

#include <vector>

namespace bench {

// What a step found, to check that both engines saw the same thing.
struct RunCounts {
    long contacts = 0; // touching pairs after the step
    long rayHits = 0;
    long pointHits = 0;
};

// The workload on our collision layer: objects with colliders, moved through their transforms.
class OurPhysicsRun {
public:
    explicit OurPhysicsRun(const Workload& w);
    // One step: place the objects, run the frame's physics step, cast the rays and ask the points.
    // Returns the time taken in microseconds.
    double Step(const Workload& w);
    // The pattern of the zombies' own updates: one zombie moves, then casts its ray, and the next
    // does the same. Returns the mean time per move and ray in microseconds.
    double MoveThenRay(const Workload& w);
    RunCounts counts;
    long calls = 0; // trigger calls delivered in the last step

private:
    engine::World world_;
    std::vector<engine::Transform*> zombies_, bullets_;
    int rayMask_ = 0;
};

} // namespace bench

// Our collision layer against Box2D on a game-like step: moving trigger colliders, contacts,
// 600 rays of 100 units and 50 point queries. Prints `name: value` lines.
#include "Box2DRun.h"
#include "OurPhysicsRun.h"
#include "Workload.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One workload on both engines, with the time of every measured step.
struct Contest {
    Contest(int colliders, float width)
        : workload(bench::Workload::Make(colliders, width, 400)), ours(workload), box2d(workload) {}

    void Step(bool measured) {
        workload.Advance(engine::Time::kFixedDeltaTime);
        double x = ours.Step(workload), y = box2d.Step(workload);
        if (measured) oursTimes.push_back(x), box2dTimes.push_back(y);
    }

    bench::Workload workload;
    bench::OurPhysicsRun ours;
    bench::Box2DRun box2d;
    std::vector<double> oursTimes, box2dTimes;
};

void Print(const char* name, double value) {
    std::printf("%s: %.3f\n", name, value);
}

void PrintCounts(const char* engine, int colliders, const bench::RunCounts& c) {
    std::printf("physics.%s_%d.contacts: %ld\nphysics.%s_%d.ray_hits: %ld\nphysics.%s_%d.point_hits: %ld\n",
                engine, colliders, c.contacts, engine, colliders, c.rayHits, engine, colliders, c.pointHits);
}

} // namespace

int main() {
    engine::Log::SetQuiet(true);
    engine::PhysicsSettings::Get().LoadFromData();
    Contest small(1000, 4000);
    // Four times the colliders on a strip four times as long: the same crowding, so the step
    // should grow with the count and no faster.
    Contest large(4000, 16000);
    // And all of them on the one field, four times as crowded.
    Contest crowded(4000, 4000);
    // The workloads take turns in blocks of steps, so that a machine whose load changes slows all
    // of them alike, while each block runs with its own data in the caches.
    const int rounds = 8, block = 60, warmup = 10;
    for (int round = 0; round < rounds; ++round)
        for (Contest* c : {&small, &large, &crowded})
            for (int i = 0; i < block; ++i) c->Step(i >= warmup);
    std::vector<double> moveThenRay;
    for (int i = 0; i < 50; ++i) moveThenRay.push_back(small.ours.MoveThenRay(small.workload));

    const double ours1000 = Median(small.oursTimes), ours4000 = Median(large.oursTimes);
    Print("physics.step_us_1000", ours1000);
    Print("physics.box2d_step_us_1000", Median(small.box2dTimes));
    Print("physics.ratio_vs_box2d", ours1000 / Median(small.box2dTimes));
    Print("physics.move_then_ray_us_1000", Median(moveThenRay));
    Print("physics.step_us_4000", ours4000);
    Print("physics.step_4000_vs_1000", ours4000 / ours1000);
    Print("physics.box2d_step_us_4000", Median(large.box2dTimes));
    Print("physics.step_us_4000_same_field", Median(crowded.oursTimes));
    Print("physics.box2d_step_us_4000_same_field", Median(crowded.box2dTimes));
    PrintCounts("ours", 1000, small.ours.counts);
    PrintCounts("box2d", 1000, small.box2d.counts);
    PrintCounts("ours", 4000, crowded.ours.counts);
    PrintCounts("box2d", 4000, crowded.box2d.counts);
    return 0;
}

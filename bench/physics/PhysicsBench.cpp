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

struct Timing {
    double ours = 0, box2d = 0, moveThenRay = 0;
    bench::RunCounts oursCounts, box2dCounts;
};

// Steps both engines in turn, so that a busy machine slows both alike.
Timing Measure(int colliders, float width, int warmup, int steps) {
    bench::Workload w = bench::Workload::Make(colliders, width, 400);
    bench::OurPhysicsRun ours(w);
    bench::Box2DRun box2d(w);
    std::vector<double> a, b, c;
    for (int i = 0; i < warmup + steps; ++i) {
        w.Advance(engine::Time::kFixedDeltaTime);
        double x = ours.Step(w), y = box2d.Step(w);
        if (i >= warmup) a.push_back(x), b.push_back(y);
    }
    Timing t{Median(a), Median(b), 0, ours.counts, box2d.counts};
    for (int i = 0; i < 50; ++i) c.push_back(ours.MoveThenRay(w));
    t.moveThenRay = Median(c);
    return t;
}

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
    Timing small = Measure(1000, 4000, 100, 600);
    // Four times the colliders on a strip four times as long: the same crowding, so the step
    // should grow with the count and no faster.
    Timing large = Measure(4000, 16000, 50, 300);
    // And all of them on the one field, four times as crowded.
    Timing crowded = Measure(4000, 4000, 50, 300);

    Print("physics.step_us_1000", small.ours);
    Print("physics.box2d_step_us_1000", small.box2d);
    Print("physics.ratio_vs_box2d", small.ours / small.box2d);
    Print("physics.move_then_ray_us_1000", small.moveThenRay);
    Print("physics.step_us_4000", large.ours);
    Print("physics.step_4000_vs_1000", large.ours / small.ours);
    Print("physics.box2d_step_us_4000", large.box2d);
    Print("physics.step_us_4000_same_field", crowded.ours);
    Print("physics.box2d_step_us_4000_same_field", crowded.box2d);
    PrintCounts("ours", 1000, small.oursCounts);
    PrintCounts("box2d", 1000, small.box2dCounts);
    PrintCounts("ours", 4000, crowded.oursCounts);
    PrintCounts("box2d", 4000, crowded.box2dCounts);
    return 0;
}

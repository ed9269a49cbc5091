/*
 * Advances registered skeletons on a shared timer instead of every frame. Update adds up frame
 * time and, once a period has passed, starts a cycle that takes the whole list at once or spreads
 * it out, a slice per frame. AdvanceSlice moves the poses and notes the index range it covered,
 * and LateUpdate rebuilds the meshes of that same range. Both loops drop destroyed objects from
 * the list as they meet them.
 */
#include "game/presentation/SkeletonOptimize.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace holdout {

using engine::GameObject;
using engine::SkeletonAnimation;

HOLDOUT_REFLECT(SkeletonOptimize) {
    type.Field("timeBetweenFrames", &SkeletonOptimize::timeBetweenFrames)
        .Field("components", &SkeletonOptimize::components)
        .Field("timeOfLastUpdate", &SkeletonOptimize::timeOfLastUpdate)
        .Field("accumulator", &SkeletonOptimize::accumulator)
        .Field("doLateUpdate", &SkeletonOptimize::doLateUpdate)
        .Field("fps", &SkeletonOptimize::fps)
        .Field("FramesCalcInterval", &SkeletonOptimize::FramesCalcInterval)
        .Field("deltaTime", &SkeletonOptimize::deltaTime)
        .Field("FramesBetween", &SkeletonOptimize::FramesBetween)
        .Field("StartAlg", &SkeletonOptimize::StartAlg)
        .Field("i_koef", &SkeletonOptimize::i_koef)
        .Field("i_to_koef", &SkeletonOptimize::i_to_koef)
        .Field("frames_on_i", &SkeletonOptimize::frames_on_i)
        .Field("time", &SkeletonOptimize::time)
        .Field("updateDelta", &SkeletonOptimize::updateDelta)
        .Field("i_start", &SkeletonOptimize::i_start)
        .Field("i_end", &SkeletonOptimize::i_end);
}

namespace {

// Frames that fit in one period, minus one; a period longer than the counter can hold (the first
// frame of a run, with no frame time yet) counts as the largest.
int32_t FramesIn(float fps, float period) {
    // This is fps times period: 60 frames a second and a period of 0.5 s give 60 / 2 = 30,
    // returned as 29.
    float frames = std::floor(fps / (1.0f / period));
    constexpr float kLargest = 2147483648.0f; // 2^31, the first float past the counter
    if (!std::isfinite(frames) || frames - 1 >= kLargest) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(frames) - 1;
}

} // namespace

float SkeletonOptimize::Now() const {
    return static_cast<float>(world().time().levelTime);
}

SkeletonAnimation* SkeletonOptimize::Driven(GameObject& obj) {
    auto* animation = obj.GetComponent<SkeletonAnimation>();
    return animation && animation->skeletonData ? animation : nullptr;
}

void SkeletonOptimize::AddSkeletonObject(GameObject* obj) {
    if (!obj) return;
    // The entry is kept even if it has no skeleton to drive; Driven is asked again at each
    // advance, so one that gains a skeleton later is picked up.
    components.emplace_back(obj);
    Prepare(*obj);
}

void SkeletonOptimize::Prepare(GameObject& obj) {
    SkeletonAnimation* animation = Driven(obj);
    if (!animation) {
        engine::Log::WarningOnce("SkeletonOptimize.unanimated." + obj.name(),
                                 "'" + obj.name() +
                                     "' was handed to the animation optimiser but has no skeleton "
                                     "animation with skeleton data: it stands still");
        return;
    }
    animation->Initialize(false);
    animation->manualAdvance = true;
    world().Guarded(*animation, "Advance", [&] {
        animation->Advance(0);
        animation->UpdateMesh();
    });
}

// Restarts the measurement, so time spent disabled is not played back in the next updateDelta.
void SkeletonOptimize::OnEnable() {
    timeOfLastUpdate = Now();
}

void SkeletonOptimize::Start() {
    // Indexed because an append during Prepare could move the storage under an iterator.
    for (size_t i = 0; i < components.size(); ++i)
        if (GameObject* obj = components[i].get()) Prepare(*obj);
}

void SkeletonOptimize::Update() {
    float dt = world().time().deltaTime;
    // A running average that takes a tenth of the difference each frame, so one slow frame hardly
    // shifts the slice plan.
    deltaTime = deltaTime + (dt - deltaTime) * 0.1f;
    fps = 1 / deltaTime;
    FramesBetween = FramesIn(fps, timeBetweenFrames);
    // A period of 0 from the data stops the optimiser for good: it is never recomputed.
    if (timeBetweenFrames <= 0) return;

    accumulator += dt;
    bool tick = accumulator > timeBetweenFrames;
    // Keeps only the part beyond whole periods: 0.35 with a period of 0.1 leaves 0.05. No
    // animation time is lost, since updateDelta is measured from the clock.
    if (tick) accumulator = std::fmod(accumulator, timeBetweenFrames);
    int64_t c = int64_t{FramesBetween} - 2;
    FramesCalcInterval = static_cast<int32_t>(c);

    int64_t n = static_cast<int64_t>(components.size());
    bool cycleStart = false, advance = false;
    if (n <= c) {
        // Few skeletons for the frames available: all of them on the tick frame.
        i_koef = 0;
        StartAlg = false;
        cycleStart = advance = tick;
    } else if (!tick) {
        advance = StartAlg; // the next slice of a spread cycle
    } else {
        // Slices 0 to c make FramesBetween - 1 slices, which together must hold the whole list.
        // For 125 skeletons and FramesBetween 29 that is ceil(125 / 28) = 5 a slice, so slices 0
        // to 24 cover them. Requiring c >= 1 also keeps the divisor at 2 or more.
        if (c >= 1 && !StartAlg) {
            i_koef = 0;
            i_to_koef = static_cast<int32_t>(c);
            StartAlg = true;
            frames_on_i = static_cast<int32_t>(std::ceil(static_cast<float>(n) / (FramesBetween - 1)));
        }
        cycleStart = advance = true;
    }
    if (cycleStart) {
        time = Now();
        updateDelta = time - timeOfLastUpdate;
        // Outside a spread cycle a single slice takes the whole list, including when there are too
        // few frames to spread over.
        if (!StartAlg) {
            i_koef = 0;
            frames_on_i = static_cast<int32_t>(n);
        }
    }
    if (advance) {
        AdvanceSlice();
        if (cycleStart) timeOfLastUpdate = time;
    }

    // The index runs one past i_to_koef before the spread cycle ends and the next tick may plan a
    // new one.
    if (i_koef > i_to_koef) {
        StartAlg = false;
        i_koef = 0;
    } else if (StartAlg) {
        ++i_koef;
    }
    // 25 skeletons give 25 * 0.12 = 3, so a period of 3 / 30 = 0.1 s. It takes effect from the
    // next frame.
    timeBetweenFrames = 1.0f / (30.0f / std::max(static_cast<float>(components.size()) * 0.12f, 1.0f));
}

void SkeletonOptimize::AdvanceSlice() {
    // Slice 2 at 5 a slice covers entries 10 to 14; the 64-bit product cannot overflow.
    int64_t from = int64_t{i_koef} * frames_on_i;
    // Re-read at every step: an event handler may register more skeletons.
    auto bound = [&] {
        return std::min(static_cast<int64_t>(components.size()), int64_t{frames_on_i} * (i_koef + 1));
    };
    for (int64_t index = from; index < bound(); ++index) {
        GameObject* obj = components[static_cast<size_t>(index)].get();
        // A destroyed entry goes; the one moving into its place waits for the next cycle.
        if (!obj) {
            components.erase(components.begin() + index);
            continue;
        }
        if (SkeletonAnimation* animation = Driven(*obj))
            world().Guarded(*animation, "Advance", [&] { animation->Advance(updateDelta); });
    }
    // Hands the range to LateUpdate, which does nothing on frames without an advance.
    doLateUpdate = true;
    i_start = static_cast<int32_t>(from);
    i_end = static_cast<int32_t>(bound());
}

void SkeletonOptimize::LateUpdate() {
    if (!doLateUpdate) return;
    // The size is checked as well as i_end because the list may have shrunk since the range was
    // noted.
    for (int64_t index = i_start; index < i_end && index < static_cast<int64_t>(components.size()); ++index) {
        GameObject* obj = components[static_cast<size_t>(index)].get();
        if (!obj) {
            components.erase(components.begin() + index);
            continue;
        }
        if (SkeletonAnimation* animation = Driven(*obj))
            world().Guarded(*animation, "UpdateMesh", [&] { animation->UpdateMesh(); });
    }
    doLateUpdate = false;
}

} // namespace holdout

/*
 * Steps placed zombie remains through 0.1 s frames and checks their red tint, their death
 * animation, their entry in the skeleton optimizer's list and the moment they disappear, for the
 * ordinary and the quick kind.
 */
#include "engine/anim/SkeletonAnimation.h"
#include "game/presentation/SkeletonOptimize.h"
#include "game/toolkit/UniScrs.h"
#include "tests/game/heroes/BarField.h"

#include <algorithm>

namespace test {
namespace {

using holdout::UniScrs;

engine::Color Tint(engine::GameObject& remains) {
    return remains.GetComponent<engine::SkeletonAnimation>()->color;
}

TEST_F(BarField, RemainsFlashRedPlayTheirDeathAndGoAfterFiveSeconds) {
    // Held as a Ref because the object is destroyed during the test, and the later comparisons
    // with nullptr rely on the handle noticing that.
    engine::Ref<engine::GameObject> remains = &Place("ZombieRemains", {40, -200, 0});
    Frames(1, 0.1f);
    EXPECT_EQ(UniScrs::GetAnimName(remains), "Die");
    EXPECT_EQ(Tint(*remains), (engine::Color{1, 0.2f, 0.2f, 1}));
    auto& optimizer = *world->Find("SkeletonOptimizerObj")->GetComponent<holdout::SkeletonOptimize>();
    EXPECT_NE(std::find(optimizer.components.begin(), optimizer.components.end(), remains),
              optimizer.components.end());

    Frames(4, 0.1f);
    EXPECT_EQ(Tint(*remains), engine::Color::White());
    Frames(43, 0.1f); // 4.7 s: the death has long played through, the remains stay
    EXPECT_NE(remains, nullptr);
    // Now 1 + 4 + 43 + 4 = 52 frames have run, 5.2 s, just past the five-second limit.
    Frames(4, 0.1f);
    EXPECT_EQ(remains, nullptr);
}

TEST_F(BarField, QuickRemainsGoOnceTheDeathHasPlayed) {
    engine::Ref<engine::GameObject> remains = &Place("QuickRemains");
    int frames = 0;
    // The cap of 100 frames makes remains that never go fail the check below instead of looping
    // forever.
    while (remains != nullptr && frames < 100) {
        Frames(1, 0.1f);
        ++frames;
    }
    EXPECT_EQ(remains, nullptr);
    EXPECT_GE(frames, 12); // the death lasts 1.2 s
    EXPECT_LE(frames, 16);
}

} // namespace
} // namespace test
